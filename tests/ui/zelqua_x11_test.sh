#!/usr/bin/env bash
# The real program on a real X server: starts Xvfb on a free display, starts
# zelqua, checks the window's place, size, caption and icon as the X server
# sees them, types years with xdotool, presses Query, reads the result label's
# colour off a screenshot, answers the error box for three blanks, and ends the
# program with Exit and, in a second run, with the close button (exit code 0).
#
#   zelqua_x11_test.sh [--probe PROBE] [--icon-sizes "SIZE..."] [RUNNER...] ZELQUA
#
# The same script tests the Windows window under Wine: RUNNER is what runs a
# Windows program there, and PROBE (run by RUNNER too) reports what only
# Windows knows: the outer position of the window, which X sees only as its
# client area, and the error box's text. ICON SIZES are those the X server
# must be offered (default: every size that the icon file holds in 32 bits).
set -euo pipefail
probe=""
icon_sizes="16 24 32 48 128"
while [[ "${1:-}" == --* ]]; do
    case "$1" in
    --probe) probe="$2" ;;
    --icon-sizes) icon_sizes="$2" ;;
    *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
    shift 2
done
command=("$@")
runner=("${command[@]:0:$#-1}")

# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
# shellcheck source=../lib/zelqua_window.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/zelqua_window.sh"
scratch="$xvfb_scratch"
need_program xprop xwininfo import convert
place="$form_left,$form_top"
size="${form_width}x$form_height"

start_virtual_display 1280x1024
echo "Xvfb on $DISPLAY"

start_zelqua() {
    show_on_failure "$scratch/zelqua.log"
    start_program "${command[@]}" 2>>"$scratch/zelqua.log"
    program="$program_pid"
    window="$(wait_for_window "$form_caption_pattern")"
}

# probe_says MODE: what the probe prints.
probe_says() {
    "${runner[@]}" "$probe" "$1" 2>>"$scratch/zelqua.log"
}

start_zelqua

# Without a window manager there is no frame drawn around the X window: Qt
# puts the window's outer corner at its place, so X shows the client area
# there; Wine keeps room for the frame that Windows reckons with, which the
# probe tells.
eval "$(xdotool getwindowgeometry --shell "$window")"
if [[ -n "$probe" ]]; then
    read -r outer_x outer_y client_x client_y client_width client_height < <(probe_says rect)
    [[ "$outer_x,$outer_y" == "$place" ]] || fail "window at $outer_x,$outer_y, not $place"
    [[ "${client_width}x$client_height" == "$size" ]] ||
        fail "Windows sees a client area of ${client_width}x$client_height, not $size"
    [[ "$X,$Y" == "$client_x,$client_y" ]] || fail "X shows the client area at $X,$Y, Windows at $client_x,$client_y"
else
    [[ "$X,$Y" == "$place" ]] || fail "window at $X,$Y, not $place"
fi
[[ "${WIDTH}x${HEIGHT}" == "$size" ]] || fail "client area ${WIDTH}x${HEIGHT}, not $size"

hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
grep -qF "minimum size: $form_width by $form_height" <<<"$hints" || fail "no minimum size $size: $hints"
grep -qF "maximum size: $form_width by $form_height" <<<"$hints" || fail "no maximum size $size: $hints"
xprop -id "$window" _NET_WM_NAME | grep -qF "\"$form_caption\"" || fail "caption"
icons="$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')"
for size in $icon_sizes; do
    grep -qF "Icon ($size x $size)" <<<"$icons" || fail "no $size px window icon; has: $icons"
done

[[ "$(answer_colour)" == none ]] || fail "the result label is not empty at start"

# The window makes itself the active one, with no window manager to do it,
# and the focus starts in the year field: type as soon as the window has the
# keyboard, without clicking anywhere first. Under Wine with no window
# manager, the X keyboard focus is Wine's to give, not the program's (on
# Windows the system activates a program's new window), so there the test
# hands it over as a window manager would.
if [[ -n "$probe" ]]; then
    xdotool windowfocus --sync "$window"
fi
wait_until_active
xdotool type --delay 20 2000
xdotool key Return KP_Enter Escape
[[ "$(answer_colour)" == none ]] || fail "Enter or Esc in the year field started a query"

query_button
colour="$(answer_colour)"
[[ "$colour" == blue ]] || fail "2000 answered in $colour, not blue"
echo "2000: blue"

query_answers 1900 red
echo "1900: red"

# Three blanks are no number at all: the conversion error goes to the error
# box, titled by the program's name; after OK the window is as it was.
year_field
xdotool key ctrl+a BackSpace
xdotool type --delay 20 '   '
query_button
box="$(wait_for_window '^zelqua$')"
if [[ -n "$probe" ]]; then
    expected_box=$'zelqua\n\'   \' is not a valid floating point value.'
    [[ "$(probe_says box)" == "$expected_box" ]] || fail "error box: $(probe_says box)"
fi
xdotool windowfocus --sync "$box" key Return
within_seconds 5 no_window '^zelqua$' || fail "OK did not close the error box"
colour="$(answer_colour)"
[[ "$colour" == red ]] || fail "after the error box the answer is $colour, no longer red"
echo "three blanks: the error box, then the window as it was"

exit_button
wait_for_exit "$program"
echo "Exit: the program ended with exit code 0"

start_zelqua
close_window "$window"
wait_for_exit "$program"
echo "close button: the program ended with exit code 0"
