#!/usr/bin/env bash
# The real program on a real X server: starts Xvfb on a free display, starts
# zelqua, checks the window's place, size, caption and icon as the X server
# sees them, types years with xdotool, presses Query, reads the result label's
# colour off a screenshot, and ends the program with Exit (exit code 0).
#
#   zelqua_x11_test.sh ZELQUA_BINARY
set -euo pipefail
zelqua="$1"

# shellcheck source=../../scripts/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
scratch="$xvfb_scratch"

start_virtual_display 1280x1024
echo "Xvfb on $DISPLAY"

start_program "$zelqua" 2>"$scratch/zelqua.log"
program="$program_pid"
window="$(wait_for_window '^ZelquaV1\.1  by Tormi$')"

# Without a window manager there is no frame: the outer position is the
# client area's.
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X,$Y" == "353,229" ]] || fail "window at $X,$Y, not 353,229"
[[ "${WIDTH}x${HEIGHT}" == "351x264" ]] || fail "client area ${WIDTH}x${HEIGHT}, not 351x264"

hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
grep -q 'minimum size: 351 by 264' <<<"$hints" || fail "no minimum size 351x264: $hints"
grep -q 'maximum size: 351 by 264' <<<"$hints" || fail "no maximum size 351x264: $hints"
xprop -id "$window" _NET_WM_NAME | grep -qF '"ZelquaV1.1  by Tormi"' || fail "caption"
icons="$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')"
for size in 16 24 32 48 128; do
    grep -qF "Icon ($size x $size)" <<<"$icons" || fail "no $size px window icon; has: $icons"
done

# The result label, Label3: group box at 24,16 in the window, label at 128,72
# in the group box; the longest answer is ten characters of 13 px.
label_region="160x16+$((X + 24 + 128))+$((Y + 16 + 72))"

# The text is antialiased, so a colour is told by its hue: a pixel counts as
# blue, red or yellow when those channels stand well above the others.
# label_pixels prints how many pixels of the result label are blue, red and
# yellow.
label_pixels() {
    import -window root "$scratch/shot.png"
    convert "$scratch/shot.png" -crop "$label_region" +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 {
            r = $3 + 0; g = $4 + 0; b = $5 + 0
            if (b - (r > g ? r : g) > 60) blue++
            if (r - (g > b ? g : b) > 60) red++
            if ((r < g ? r : g) - b > 60) yellow++
        } END { print blue + 0, red + 0, yellow + 0 }'
}

# answer_colour: blue, red, yellow or none, read off the screen.
answer_colour() {
    sleep 0.3  # let the window paint
    local blue red yellow
    read -r blue red yellow < <(label_pixels)
    if ((blue > 20 && red == 0 && yellow == 0)); then
        echo blue
    elif ((red > 20 && blue == 0 && yellow == 0)); then
        echo red
    elif ((blue + red + yellow == 0)); then
        echo none
    else
        echo "mixed (blue $blue, red $red, yellow $yellow)"
    fi
}

query_button() { xdotool mousemove --sync --window "$window" $((24 + 64 + 37)) $((16 + 112 + 12)) click 1; }
exit_button() { xdotool mousemove --sync --window "$window" $((24 + 176 + 37)) $((16 + 112 + 12)) click 1; }
year_field() { xdotool mousemove --sync --window "$window" $((24 + 128 + 48)) $((16 + 32 + 10)) click 1; }

[[ "$(answer_colour)" == none ]] || fail "the result label is not empty at start"

# The focus starts in the year field: type as soon as the window has the
# keyboard, without clicking anywhere first.
xdotool windowfocus --sync "$window"
xdotool type --delay 20 2000
xdotool key Return KP_Enter Escape
[[ "$(answer_colour)" == none ]] || fail "Enter or Esc in the year field started a query"

query_button
colour="$(answer_colour)"
[[ "$colour" == blue ]] || fail "2000 answered in $colour, not blue"
echo "2000: blue"

year_field
xdotool key ctrl+a BackSpace
xdotool type --delay 20 1900
query_button
colour="$(answer_colour)"
[[ "$colour" == red ]] || fail "1900 answered in $colour, not red"
echo "1900: red"

exit_button
wait_for_exit "$program"
echo "Exit: the program ended with exit code 0"
