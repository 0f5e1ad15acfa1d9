#!/usr/bin/env bash
# The window in a fresh Wine prefix, with no font settings at all: there is no
# face called 宋体 and no Chinese face linked to Tahoma, yet no control may draw
# a box for a character (WINDOW_TEST's glyph check, run in that prefix), and
# the captions and buttons must come out pixel for pixel as in MAPPED_PREFIX,
# where 宋体 is the host's Ming face by name.
#
#   fresh_prefix_fonts_test.sh MAPPED_PREFIX WINDOW_TEST ZELQUA
set -euo pipefail
mapped="$1"
window_test="$2"
zelqua="$3"
# shellcheck source=../lib/wine_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/wine_session.sh"

need_program import convert compare
load_form_facts
start_wine_session 1280x1024 --no-font-mapping

in_wine "$window_test" --gtest_filter='*EveryControlsFontHasItsCharacters*' ||
    fail "in a fresh prefix some control has no glyph for a character it shows"

# control_region NAME: the control's WIDTHxHEIGHT+LEFT+TOP in the client area.
control_region() {
    local left="form_$1_left" top="form_$1_top" width="form_$1_width" height="form_$1_height"
    echo "${!width}x${!height}+${!left}+${!top}"
}
# The captions Label1 and Label2 and the buttons Button1 and Button2.
regions=()
for control in Label1 Label2 Button1 Button2; do
    regions+=("$(control_region "$control")")
done

# shoot PREFIX NAME: the window's client area, as drawn in that prefix.
shoot() {
    start_program env WINEPREFIX="$1" "$wine_loader" "$zelqua"
    local window
    window="$(wait_for_window "$form_caption_pattern")"
    wait_for_paint "$window" "$xvfb_scratch/$2.png"
    close_window "$window"
    wait_for_exit "$program_pid"
}

shoot "$mapped" mapped
shoot "$wine_prefix" fresh
for region in "${regions[@]}"; do
    for shot in mapped fresh; do
        convert "$xvfb_scratch/$shot.png" -crop "$region" +repage "$xvfb_scratch/$shot-$region.png"
    done
    differing="$(command compare -metric AE "$xvfb_scratch/mapped-$region.png" "$xvfb_scratch/fresh-$region.png" \
        null: 2>&1)" || true
    [[ "$differing" == 0 ]] || fail "at $region $differing pixels differ from the mapped prefix's"
    colours="$(convert "$xvfb_scratch/fresh-$region.png" -unique-colors txt:- | tail -n +2 | wc -l)"
    ((colours > 2)) || fail "at $region nothing is drawn"
    echo "$region: the same as in the mapped prefix, $colours colours"
done
