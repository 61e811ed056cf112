#!/bin/sh
# The Debian package as an operator gets it: unpacked into a root of its own, nothing of the build
# tree on any path, the host, a scripted session on the demo site and fwpkg run from there.
# packagetest.sh PACKAGE.deb
set -eu
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
unset LD_LIBRARY_PATH QT_PLUGIN_PATH DISPLAY WAYLAND_DISPLAY
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data"
usr="$root/usr"
demo="$usr/share/zephon/demo"
status=0
check() { # what, command...
    what=$1
    shift
    if "$@" >"$root/out" 2>&1; then
        echo "package: $what: ok"
    else
        echo "package: $what: FAILED"
        sed 's/^/  /' "$root/out" | tail -n 20
        status=1
    fi
}

# The host's libraries are its own: none in the public library folder, all where it finds them.
check "no library in the public library folder" \
    sh -c '! find "$1" -maxdepth 2 -path "*/zephon" -prune -o -name "lib*.so*" -print | grep .' check "$usr/lib"
check "the host's libraries from its own folder" \
    sh -c 'found=$(ldd "$1" | sed -n "s/.*libHostCore.so => \(.*\) (.*/\1/p");
           case $(readlink -f "$found") in "$2"/lib/*/zephon/libHostCore.so | "$2"/lib/zephon/libHostCore.so) ;; *) echo "$found"; exit 1 ;; esac' \
    check "$usr/bin/zephon" "$usr"
check "zephon --version" "$usr/bin/zephon" --version
check "fwpkg verify of the demo package" \
    "$usr/bin/fwpkg" verify --trust "$demo/trusted-keys" "$demo/packages/vx800-package"
check "corvale-devicesim --help" "$usr/bin/corvale-devicesim" --help
check "a scripted session on the demo site" \
    "$usr/bin/zephon" --mode Firmwarecfg --trust "$demo/trusted-keys" --package "$demo/packages/vx800-package" \
    --advanced --report "$root/report.json"
check "the session's report: the package whole, the tree filled" \
    sh -c 'grep -q "\"integrity\": \"whole\"" "$1" && grep -q "\"kind\": \"SubItem\"" "$1"' check "$root/report.json"
for tool in zephon fwpkg corvale-devicesim; do
    check "$tool: manual page and completion" \
        test -s "$usr/share/man/man1/$tool.1.gz" -a -s "$usr/share/bash-completion/completions/$tool"
done
check "changelog and README" test -s "$usr/share/doc/firmwarecfg/changelog.Debian.gz" -a -s "$usr/share/doc/firmwarecfg/README.md"
exit $status
