#!/usr/bin/env bash
# The window as a native Wayland client, started and closed again and again
# in one run: closed by the compositor (sway) or by the close button of the
# window's own frame (weston). Fails on the first close after which the
# program does not end with status 0, with its threads' stacks and the end of
# its protocol log.
#
#   close_test.sh sway|weston ZELQUA_BINARY [CLOSES]
#
# CLOSES defaults to 50.
set -euo pipefail
compositor="$1"
zelqua="$2"
closes="${3:-50}"

here="$(dirname "${BASH_SOURCE[0]}")"
# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$here/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
# shellcheck source=wayland_window.sh source-path=SCRIPTDIR
source "$here/wayland_window.sh"
load_form_facts

# close_once: the window shown, then closed as the compositor offers.
case "$compositor" in
    sway)
        need_program sway swaymsg setpriv
        close_once() {
            within_ten_seconds sway_shows_window || fail "sway shows no window of the program"
            close_by_sway
        }
        ;;
    weston)
        need_program weston xwininfo import convert
        close_once() {
            wait_for_native_window
            # shellcheck disable=SC2046  # two coordinates
            xdotool mousemove --sync $(frame_button 0) click 1
        }
        ;;
    *) fail "unknown compositor $compositor" ;;
esac

start_virtual_display 1280x1024
"start_$compositor"
for ((close = 1; close <= closes; close++)); do
    start_native_zelqua
    close_once
    wait_for_exit "$program" "close $close of $closes"
    echo "close $close: exit code 0"
done
echo "closed $closes times by $compositor: the program ended each time with exit code 0"
