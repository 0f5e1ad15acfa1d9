#!/usr/bin/env bash
# The window at a device pixel ratio of 2, whether asked for with
# QT_SCALE_FACTOR=2 or by a 192-dpi screen (Xft.dpi, as desktops set it): it
# must measure twice its 96-dpi size in device pixels and draw every text whole.
# The program runs at ratio 1 and then both ways at ratio 2 on a virtual
# display, answers the same query each time, and each coloured text of the
# screenshots (the result line, the captions, the notes) must cover twice at
# ratio 2 what it covers at 1, give or take the few pixels by which glyphs
# hinted at two sizes differ. A text cut short by a control that did not grow
# would fall short by a glyph or more; the result line, whose label sizes
# itself to the answer, must moreover span the width of its characters.
#
#   hidpi_test.sh ZELQUA INK_EXTENT [SCREENSHOT.png]
#
# SCREENSHOT.png, if given, receives the picture taken with QT_SCALE_FACTOR=2.
set -euo pipefail
program="$1"
ink_extent="$2"
keep_screenshot="${3:-}"
# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
need_program xwininfo xprop import
# The answer's length in pixels is that of a Chinese face's characters.
need_font :lang=zh-cn "Chinese face (fonts-arphic-uming)"
load_form_facts

# In the form's own pixels, at ratio 1.
window_size_at_1=("$form_width" "$form_height")
year_field=("$form_Edit1_centre_x" "$form_Edit1_centre_y")
query_button=("$form_Button1_centre_x" "$form_Button1_centre_y")
exit_button=("$form_Button2_centre_x" "$form_Button2_centre_y")
# Its answer is the longest result line, the one nearest to the group box's
# right edge: eleven full-width characters of 13 pixels, of which the last,
# "！", inks only the left of its cell. Drawn whole, the line's ink spans at
# least the ten cells before it.
year=2001
result_red=ff0000
result_width_at_1=$((10 * 13))
caption_green="$form_Label1_colour"
notes_teal="$form_Label4_colour"
hinting_slack=6

# scaled SCALE NUMBERS...: the numbers times SCALE.
scaled() {
    local scale="$1"
    shift
    local number
    for number in "$@"; do
        echo $((number * scale))
    done
}

# screenshot_after_query NAME SCALE [VARIABLE=VALUE...]: runs the program
# with those environment variables, expects the device pixel ratio SCALE,
# queries the year and leaves a picture of the window in $xvfb_scratch/NAME.png.
screenshot_after_query() {
    local shot="$xvfb_scratch/$1.png"
    local scale="$2"
    shift 2
    start_program env "$@" "$program"
    local window
    window="$(wait_for_window "$form_caption_pattern")"
    local expected_size
    expected_size="$(scaled "$scale" "${window_size_at_1[@]}" | paste -sd x)"
    [[ "$(window_size "$window")" == "$expected_size" ]] ||
        fail "$1: the window is $(window_size "$window") device pixels, not $expected_size"

    # shellcheck disable=SC2046 # the coordinates are meant to split
    click "$window" $(scaled "$scale" "${year_field[@]}")
    xdotool type --delay 20 "$year"
    # shellcheck disable=SC2046
    click "$window" $(scaled "$scale" "${query_button[@]}")
    xdotool mousemove 0 0
    local tries
    for ((tries = 0; tries < 50; tries++)); do
        import -window "$window" "$shot"
        "$ink_extent" "$shot" "$result_red" >/dev/null 2>&1 && break
        sleep 0.1
    done
    # shellcheck disable=SC2046
    click "$window" $(scaled "$scale" "${exit_button[@]}")
    wait_for_exit "$program_pid"
}

# check_result_whole NAME SCALE: the result line's ink is as wide as the line.
check_result_whole() {
    local extent
    read -ra extent <<<"$("$ink_extent" "$xvfb_scratch/$1.png" "$result_red")"
    ((extent[2] >= $2 * result_width_at_1)) ||
        fail "$1: the result line inks ${extent[2]} pixels across, less than the $(($2 * result_width_at_1)) of its text"
}

# check_doubled NAME INK: the ink's extent in NAME.png is twice that at ratio 1.
check_doubled() {
    local at_1 at_2
    read -ra at_1 <<<"$("$ink_extent" "$xvfb_scratch/at-1.png" "$2")"
    read -ra at_2 <<<"$("$ink_extent" "$xvfb_scratch/$1.png" "$2")"
    local i difference
    for i in 0 1 2 3; do
        difference=$((at_2[i] - 2 * at_1[i]))
        ((difference <= hinting_slack && difference >= -hinting_slack)) ||
            fail "$1: #$2 text spans ${at_2[*]} (left top width height), at ratio 1 ${at_1[*]}"
    done
    echo "$1: #$2 text spans ${at_2[*]}, at ratio 1 ${at_1[*]}"
}

start_virtual_display 2560x2048
screenshot_after_query at-1 1
check_result_whole at-1 1
screenshot_after_query scale-factor-2 2 QT_SCALE_FACTOR=2
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192')"
screenshot_after_query dpi-192 2
for name in scale-factor-2 dpi-192; do
    check_result_whole "$name" 2
    for ink in "$result_red" "$caption_green" "$notes_teal"; do
        check_doubled "$name" "$ink"
    done
done
if [[ -n "$keep_screenshot" ]]; then
    cp "$xvfb_scratch/scale-factor-2.png" "$keep_screenshot"
fi
echo "hidpi: the window doubles whole at a device pixel ratio of 2"
