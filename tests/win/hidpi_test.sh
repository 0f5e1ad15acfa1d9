#!/usr/bin/env bash
# The Windows window at 144 and 192 dpi under Wine (its LogPixels setting, in
# a prefix of the test's own): it must measure its 96-dpi size times dpi/96,
# as Windows and X both see it, and draw its texts at that scale, sharp, not
# a 96-dpi picture blown up: a caption's glyphs must stand dpi/96 times as
# tall as at 96 dpi, give or take the pixels by which hinting at two sizes
# differs. 96 dpi comes first, as the measure of the others. With
# --window-test, at each DPI the window test's check of every control's place
# and font runs too, in the same prefix.
#
#   hidpi_test.sh [--dpis "96 144 192"] [--window-test WINDOW_TEST] WINDOW_PROBE ZELQUA
set -euo pipefail
dpis=(96 144 192)
window_test=""
while [[ "${1:-}" == --* ]]; do
    case "$1" in
    --dpis) read -ra dpis <<<"$2" ;;
    --window-test) window_test="$2" ;;
    *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
    shift 2
done
probe="$1"
zelqua="$2"
# shellcheck source=../lib/wine_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/wine_session.sh"

need_program xwininfo import convert
load_form_facts
start_wine_session 1600x1200

# Label1, the green caption "查询年份：", at 96 dpi.
caption=("$form_Label1_left" "$form_Label1_top" "$form_Label1_width" "$form_Label1_height")
hinting_slack=3

# caption_ink_height DPI WINDOW: the height of the caption's ink, its
# greenish pixels (the text is antialiased), from top row to bottom row.
caption_ink_height() {
    local dpi="$1" window="$2" region=() number
    for number in "${caption[@]}"; do
        region+=($((number * dpi / 96)))
    done
    import -window "$window" "$xvfb_scratch/shot.png"
    # Room below for the glyphs' descent, which may pass the label's box.
    convert "$xvfb_scratch/shot.png" -crop "${region[2]}x$((region[3] + 4))+${region[0]}+${region[1]}" \
        +repage -depth 8 txt:- |
        awk -F'[(),: ]+' 'NR > 1 {
            y = $2 + 0; r = $3 + 0; g = $4 + 0; b = $5 + 0
            if (g - (r > b ? r : b) > 40) { if (top == "" || y < top) top = y; if (y > bottom) bottom = y }
        } END { print (top == "" ? 0 : bottom - top + 1) }'
}

declare -A ink
for dpi in "${dpis[@]}"; do
    in_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    start_program env WINEPREFIX="$wine_prefix" "$wine_loader" "$zelqua"
    window="$(wait_for_window "$form_caption_pattern")"
    wait_for_paint "$window" "$xvfb_scratch/painted.png"

    expected="$(((form_width * dpi + 48) / 96))x$(((form_height * dpi + 48) / 96))"
    [[ "$(window_size "$window")" == "$expected" ]] ||
        fail "at $dpi dpi X shows $(window_size "$window"), not $expected"
    read -r outer_x outer_y _ _ client_width client_height < <(in_wine "$probe" rect)
    [[ "${client_width}x$client_height" == "$expected" ]] ||
        fail "at $dpi dpi Windows sees ${client_width}x$client_height, not $expected"
    [[ "$outer_x,$outer_y" == "$(((form_left * dpi + 48) / 96)),$(((form_top * dpi + 48) / 96))" ]] ||
        fail "at $dpi dpi the window is at $outer_x,$outer_y"

    ink[$dpi]="$(caption_ink_height "$dpi" "$window")"
    echo "$dpi dpi: client area $expected, caption ink ${ink[$dpi]} px tall"
    close_window "$window"
    wait_for_exit "$program_pid"
    if [[ -n "$window_test" ]]; then
        in_wine "$window_test" --gtest_filter=WindowTest.ControlsAndFontsAreTheFormsAtTheScreensDpi ||
            fail "at $dpi dpi the controls or their fonts are not where and as the form puts them"
    fi
    # Wine 10 takes the screen's DPI when the prefix's desktop starts, and the
    # desktop outlives the window a moment: the next DPI needs a new one.
    WINEPREFIX="$wine_prefix" "$wine_server" -w
done

((ink[96] >= 8)) || fail "at 96 dpi the caption has ${ink[96]} px of ink: no text drawn"
for dpi in "${dpis[@]:1}"; do
    wanted=$((ink[96] * dpi / 96))
    ((ink[$dpi] >= wanted - hinting_slack && ink[$dpi] <= wanted + hinting_slack)) ||
        fail "at $dpi dpi the caption's ink is ${ink[$dpi]} px tall, not about $wanted"
done
