#!/bin/sh
# Runs every sh block of the README as a newcomer pastes it: block by block, in the order of the
# README, each in a shell of its own at the root of a fresh folder whose build/demo is this build,
# without a display, with what the blocks before it exported. ./run there is a stand-in that does
# nothing: what it would build is this build.
#
# A block fails when one of its commands fails, when it leaves a process running (a block that
# starts one in the background stops it itself), or when it leaves a file in the folder (what a
# block writes goes to a temporary folder it names).
# readmecommands.sh README BUILD_DIR
set -u
readme=$1
build=$2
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

# One file per block, named after its first line in the README, the fence's indentation taken off.
awk -v dir="$blocks" '
    /^ *```sh *$/ { match($0, /^ */); indent = RLENGTH; file = sprintf("%s/%05d.sh", dir, NR + 1); next }
    /^ *```/ { file = ""; next }
    file != "" { print substr($0, indent + 1) >file }
' "$readme"

listing() {
    (cd "$root" && ls -A | grep -v '^build$' | grep -v '^run$')
}

status=0
count=0
for block in "$blocks"/*.sh; do
    [ -f "$block" ] || break
    count=$((count + 1))
    line=$(basename "$block" .sh | sed 's/^0*//')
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
