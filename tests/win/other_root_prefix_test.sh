#!/usr/bin/env bash
# A Wine desktop in another root (a chroot beside this one, a container) whose
# prefix has the same path as ours holds up none of our programs: it is
# another prefix, with a server of its own. With the window running in our
# prefix, a second program of ours starts at once.
#
#   other_root_prefix_test.sh PREFIX ZELQUA PROBE
#
# The other root is a mount namespace with an empty folder mounted over the
# prefix's path, where Wine makes a prefix afresh, with no display.
set -euo pipefail
prefix="$(realpath "$1")" zelqua="$2" probe="$3"
wine="$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine.sh"
# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
((EUID == 0)) || skip "a mount namespace of its own needs root"
need_program unshare
load_form_facts
# shellcheck source=../../scripts/wine.sh source-path=SCRIPTDIR
source "$wine"

# other_root: Zelqua in a fresh prefix at PREFIX's path, seen from no other
# root; on TERM its Wine server ends with it.
other_root() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    exec unshare --mount --propagation private env -u DISPLAY bash -c '
        mount -t tmpfs tmpfs "$1"
        trap "WINEPREFIX=\"\$1\" \"$3\" -k; exit" TERM
        bash "$4" run "$1" "$2" &
        wait' other-root "$prefix" "$zelqua" "$wine_server" "$wine" \
        >>"$xvfb_scratch/other-root.log" 2>&1
}

# other_desktop: the pid of the other root's Wine desktop, once it runs.
other_desktop() {
    local pid
    for pid in $(pgrep -f 'explorer\.exe /desktop'); do
        if [[ "$(environment_of "$pid" WINEPREFIX)" == "$prefix" &&
            "$(readlink "/proc/$pid/ns/mnt")" != "$(readlink /proc/self/ns/mnt)" ]]; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

show_on_failure "$xvfb_scratch/other-root.log"
show_on_failure "$xvfb_scratch/zelqua.log"
start_program other_root
within_ten_seconds other_desktop >/dev/null || fail "the other root's Wine desktop did not start"
echo "another root runs a Wine desktop for its own prefix at $prefix"

start_virtual_display 1280x1024
start_program bash "$wine" run "$prefix" "$zelqua" 2>>"$xvfb_scratch/zelqua.log"
program="$program_pid"
window="$(wait_for_window "$form_caption_pattern")"
echo "the window runs in our prefix at the same path"

timeout 60 bash "$wine" run "$prefix" "$probe" rect >"$xvfb_scratch/probe.out" 2>>"$xvfb_scratch/zelqua.log" ||
    fail "a second program of our prefix did not run within 60 seconds (status $?)"
[[ -s "$xvfb_scratch/probe.out" ]] || fail "the probe printed nothing"
echo "a second program of ours ran at once: window rect $(cat "$xvfb_scratch/probe.out")"
close_window "$window"
wait_for_exit "$program"
