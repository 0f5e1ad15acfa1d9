# shellcheck shell=bash
# Sourced by the Wine tests that run Windows programs on a virtual display, in
# a Wine prefix of the test's own (xvfb.sh beside this file and scripts/wine.sh
# come with it):
#   start_wine_session WIDTHxHEIGHT [--no-font-mapping]
# makes the prefix $wine_prefix, with the font settings of scripts/wine.sh or
# without, starts the display, and removes both when the test ends, however it
# ends. in_wine runs a program in the prefix, Wine's messages going to
# $xvfb_scratch/wine.log. wait_for_paint WINDOW SHOT waits until the X window
# has painted.

# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source=../../scripts/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine.sh"

wine_prefix="$xvfb_scratch/wine-prefix"

start_wine_session() {
    trap 'remove_wine_prefix "$wine_prefix"; stop_xvfb_session' EXIT
    create_wine_prefix "$wine_prefix" "${2:-}"
    start_virtual_display "$1"
}

in_wine() { WINEPREFIX="$wine_prefix" "$wine_loader" "$@" 2>>"$xvfb_scratch/wine.log"; }

# wait_for_paint WINDOW SHOT: shots of the X window into SHOT until two in a
# row agree and show more than a background: the window has painted and is
# done, however busy the machine. Half a minute without that fails.
wait_for_paint() {
    paint_previous="" paint_colours=0
    within_seconds 30 painted_and_steady "$1" "$2" ||
        fail "window $1 did not finish painting in 30 s: the last shot, $2, has $paint_colours colours"
}

# painted_and_steady WINDOW SHOT: one shot of wait_for_paint's, against the last.
painted_and_steady() {
    import -window "$1" "$2"
    local current
    current="$(convert "$2" -format '%#' info:)"
    paint_colours="$(convert "$2" -unique-colors txt:- | tail -n +2 | wc -l)"
    [[ "$current" == "$paint_previous" ]] && ((paint_colours > 3)) && return 0
    paint_previous="$current"
    return 1
}
