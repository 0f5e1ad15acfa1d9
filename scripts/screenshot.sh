#!/usr/bin/env bash
# Takes a picture of Zelqua's window on a virtual display of its own (Xvfb),
# so that the picture is the same wherever it is taken.
#
#   scripts/screenshot.sh [--query YEAR] [--keep] [--wine PREFIX] ZELQUA_BINARY OUTPUT.png
#
# --query YEAR types YEAR into the year field and presses Query first.
# --wine PREFIX runs ZELQUA_BINARY, the Windows zelqua.exe, under Wine in that
# prefix (one made by scripts/wine.sh create).
# --keep leaves the window running after the picture, until interrupted.
# Where the controls are comes from the form facts of the build tree that
# ZELQUA_BINARY lies in (form/form_facts.sh beside its folder), or from
# ZELQUA_FORM_FACTS.
# The picture is the window's client area: Xvfb runs no window manager, so
# there is no frame or title bar to take.
set -euo pipefail

query=""
keep=false
runner=()
while (($# > 2)); do
    case "$1" in
        --query) query="$2"; shift 2 ;;
        --keep) keep=true; shift ;;
        --wine) runner=(bash "$(dirname "${BASH_SOURCE[0]}")/wine.sh" run "$2"); shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
if (($# != 2)); then
    echo "usage: $0 [--query YEAR] [--keep] [--wine PREFIX] ZELQUA_BINARY OUTPUT.png" >&2
    exit 2
fi
binary="$1"
output="$2"

# shellcheck source=../tests/lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../tests/lib/xvfb.sh"
trap stop_xvfb_session EXIT
# The form's facts, from the build tree that the program was built in.
ZELQUA_FORM_FACTS="${ZELQUA_FORM_FACTS:-$(dirname "$binary")/../form/form_facts.sh}"
load_form_facts
trap 'exit 130' INT
trap 'exit 143' TERM

start_virtual_display 1280x1024
start_program "${runner[@]}" "$binary"
program="$program_pid"
window="$(wait_for_window "$form_caption_pattern")"

if [[ -n "$query" ]]; then
    # The year field holds the focus from the start.
    xdotool windowfocus --sync "$window"
    xdotool type --delay 20 "$query"
    click "$window" "$form_Button1_centre_x" "$form_Button1_centre_y"
    xdotool mousemove --sync 0 0
fi

# Give the window a moment to paint after it is mapped (or after the click).
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
mkdir -p "$(dirname "$output")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "Screenshot of the window saved to $output"

if "$keep"; then
    echo "The window is running on the virtual display $DISPLAY; press Ctrl+C to end it."
    wait "$program"
fi
