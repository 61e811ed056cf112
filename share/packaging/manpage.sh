#!/bin/sh
# Writes the manual page of one of the tools from its own --help and --version, so that the page
# says what the program accepts: manpage.sh PROGRAM SUMMARY OUT.1.gz
# For fwpkg, each command's help becomes a section of its own.
set -eu
program=$1
summary=$2
out=$3
include=$(mktemp)
trap 'rm -f "$include" "$out.tmp"' EXIT
# No display is needed, and a sanitizer build's leak report at exit is no failure of --help.
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
if [ "$(basename "$program")" = fwpkg ]; then
    for command in $("$program" --help | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p'); do
        printf '[COMMAND %s]\n' "$command" | tr 'a-z' 'A-Z' >>"$include"
        printf '.nf\n' >>"$include"
        "$program" help "$command" | sed -e 's/\\/\\\\/g' -e 's/^\./\\\&./' >>"$include"
        printf '.fi\n\n' >>"$include"
    done
fi
if [ -s "$include" ]; then
    help2man --no-info --no-discard-stderr --name="$summary" --include="$include" "$program" >"$out.tmp"
else
    help2man --no-info --no-discard-stderr --name="$summary" "$program" >"$out.tmp"
fi
gzip -9n <"$out.tmp" >"$out"
