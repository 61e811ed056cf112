#!/bin/sh
# Runs every command of the README's sh blocks as a newcomer pastes them: in a shell at the root of
# a fresh folder whose build/demo is this build, without a display. ./run lines are what made the
# build, so they are left out. A line ending in & starts a program that the later lines use; it is
# stopped at the end.
# readmecommands.sh README BUILD_DIR
set -u
readme=$1
build=$2
root=$(mktemp -d)
commands="$root/commands"
background=""
cleanup() {
    for pid in $background; do kill "$pid" 2>/dev/null; done
    rm -rf "$root"
}
trap cleanup EXIT
mkdir -p "$root/build"
ln -s "$build" "$root/build/demo"
cd "$root" || exit 1
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

# The blocks' lines, indentation taken off and continued lines joined.
awk '/^ *```sh *$/ { on = 1; next } /^ *```/ { on = 0 } on { sub(/^ +/, ""); print }' "$readme" |
    sed -e ':a' -e '/\\$/N; s/\\\n *//; ta' >"$commands"

status=0
count=0
while IFS= read -r line; do
    case "$line" in
    "" | "#"* | "./run "*) continue ;;
    "export "*) eval "$line" ;;
    *"&")
        eval "$line" >"$root/background.out" 2>&1
        pid=$!
        background="$background $pid"
        # Until it listens, for ten seconds at most, or until it has ended.
        tries=0
        while [ "$tries" -lt 100 ] && kill -0 "$pid" 2>/dev/null &&
            ! ss -Hltnp 2>/dev/null | grep -q "pid=$pid,"; do
            sleep 0.1
            tries=$((tries + 1))
        done
        ;;
    *)
        count=$((count + 1))
        echo "\$ $line"
        if ! eval "timeout 180 $line" </dev/null >"$root/out" 2>&1; then
            echo "README command failed: $line"
            tail -n 20 "$root/out"
            status=1
        fi
        ;;
    esac
done <"$commands"
[ "$count" -gt 0 ] || { echo "no README commands found in $readme"; exit 1; }
echo "$count README commands ran"
exit $status
