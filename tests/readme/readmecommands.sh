#!/bin/sh
# Runs the sh blocks of the README as a newcomer pastes them: each in a shell of its own at the
# root of a fresh folder whose build/demo is this build, without a display, with what the blocks
# before it exported. ./run there is a stand-in that does nothing: what it would build is this build.
#
# Given a LINE, only the block that starts there runs, after the blocks before it that export
# something (those that set the state later blocks share; a block without an export line leaves
# none), so that ctest can run each block as a test of its own. --own-loopback runs them on a
# loopback of their own, so that blocks side by side do not take each other's demo-site addresses.
#
# A block fails when one of its commands fails, when it leaves a process running (a block that
# starts one in the background stops it itself), or when it leaves a file in the folder (what a
# block writes goes to a temporary folder it names).
#
# readmecommands.sh --list README                              the first line of each block
# readmecommands.sh [--own-loopback] README BUILD_DIR [LINE]   every block, or the one at LINE
set -u

# One file per block, named after its first line in the README, the fence's indentation taken off.
split_blocks() { # readme dir
    awk -v dir="$2" '
        /^ *```sh *$/ { match($0, /^ */); indent = RLENGTH; file = sprintf("%s/%05d.sh", dir, NR + 1); next }
        /^ *```/ { file = ""; next }
        file != "" { print substr($0, indent + 1) >file }
    ' "$1"
}

if [ "${1:-}" = --list ]; then
    listed=$(mktemp -d)
    split_blocks "$2" "$listed"
    for block in "$listed"/*.sh; do
        [ -f "$block" ] && basename "$block" .sh | sed 's/^0*//'
    done
    rm -rf "$listed"
    exit 0
fi
if [ "${1:-}" = --own-loopback ]; then
    shift
    # ip sets the namespace's loopback up; as a user without root, unshare maps the user to root
    # inside the namespace.
    exec unshare -rn sh -c 'ip link set lo up && exec sh "$0" "$@"' "$0" "$@"
fi
readme=$1
build=$2
only=${3:-}
work=$(mktemp -d)
root="$work/clone"
blocks="$work/blocks"
state="$work/exported"
cleanup() {
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$root/build" "$blocks" "$work/tmp"
ln -s "$build" "$root/build/demo"
cat >"$root/run" <<'STANDIN'
#!/bin/sh
# The test build stands in for what ./run would build.
exit 0
STANDIN
chmod +x "$root/run"
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
export TMPDIR="$work/tmp"
: >"$state"
# The upgrade history the commands record goes into the scratch folder, not the user's data folder.
export XDG_DATA_HOME="$work/data"

split_blocks "$readme" "$blocks"
if [ -n "$only" ] && [ ! -f "$blocks/$(printf %05d "$only").sh" ]; then
    echo "no sh block starts at line $only of $readme; if the README changed, build again to list its blocks anew"
    exit 1
fi

listing() {
    (cd "$root" && ls -A | grep -v '^build$' | grep -v '^run$')
}

status=0
count=0
for block in "$blocks"/*.sh; do
    [ -f "$block" ] || break
    line=$(basename "$block" .sh | sed 's/^0*//')
    if [ -n "$only" ]; then
        [ "$line" -gt "$only" ] && break
        [ "$line" -eq "$only" ] || grep -q '^[[:space:]]*export[[:space:]]' "$block" || continue
    fi
    count=$((count + 1))
    echo "--- README line $line:"
    cat "$block"
    before=$(listing)
    # A session of its own, so that whatever the block leaves running can be found.
    (
        cd "$root" || exit 1
        exec setsid timeout 300 sh -c '. "$1" && set -eu && . "$2" && export -p >"$1"' block "$state" "$block"
    ) </dev/null >"$work/out" 2>&1 &
    session=$!
    rc=0
    wait "$session" || rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "README block at line $line failed (exit status $rc):"
        tail -n 30 "$work/out"
        status=1
    fi
    left=$(pgrep -s "$session" || true)
    if [ -n "$left" ]; then
        echo "README block at line $line left processes running: $(ps -o comm= -p "$(echo $left | tr ' ' ',')" | tr '\n' ' ')"
        kill $left 2>/dev/null
        status=1
    fi
    after=$(listing)
    if [ "$before" != "$after" ]; then
        echo "README block at line $line left files in the project's folder: $(echo "$after" | tr '\n' ' ')"
        status=1
    fi
done
[ "$count" -gt 0 ] || { echo "no sh blocks found in $readme"; exit 1; }
echo "$count README blocks ran"
exit $status
