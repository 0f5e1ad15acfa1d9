#!/usr/bin/env bash
# zelqua's window reaches its first paint without Qt starting threads of its
# own for the painting: Qt's raster engine shares a stretched picture of many
# rows among pooled threads, which it starts for the first such picture, as the
# group box's frame would be. The probe is the program's own entry, ended after
# the first paint; strace lists the name of every thread it starts.
#
#   startup_threads_test.sh ZELQUA_STARTUP_PROBE
set -euo pipefail
probe="$1"
# shellcheck source=../../scripts/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

start_virtual_display 1280x1024
timeout 60 strace -f -qq -e trace=prctl -o "$xvfb_scratch/threads" "$probe" >/dev/null 2>&1 ||
    fail "the window did not reach its first paint"

named="$(sed -nE 's/.*PR_SET_NAME, "([^"]*)".*/\1/p' "$xvfb_scratch/threads")"
echo "threads started from the program's start to its first paint:"
while read -r name; do echo "  $name"; done <<<"$named"
# Qt's own thread for the X connection shows that strace saw the names.
grep -qx 'QXcbEventQueue' <<<"$named" || fail "strace saw no thread of Qt's"
! grep -q 'pooled' <<<"$named" || fail "Qt started pooled threads before the first paint"
echo "first paint without pooled threads"
