#!/usr/bin/env bash
# The real program under a real window manager, each on an Xvfb of its own:
# placement and client size, first focus, the answer colours, maximize and
# resize refused by every route the window manager offers, minimize and
# restore, and the program ending with code 0 by the frame's close button and
# by Close in the window menu.
#
#   window_manager_test.sh WINDOW_MANAGER ZELQUA_BINARY
#
# WINDOW_MANAGER is one of xfwm4, openbox, metacity, kwin_x11, icewm, fluxbox,
# or weston or sway: the window as a native Wayland client of that compositor,
# whose X11 backend runs nested in the Xvfb so that xdotool's input reaches it.
set -euo pipefail
wm="$1"
zelqua="$2"

here="$(dirname "${BASH_SOURCE[0]}")"
# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$here/../lib/testlib.sh"

# What differs between the window managers, with their own default bindings:
# the command, the maximize key, the window-menu key (or a right click on the
# title bar), the keys that choose Close in that menu, whether a double click
# on the title bar maximizes, and the close button's distance from the frame's
# right edge.
maximize_key="" menu_key="" close_in_menu="Up Return" double_click_maximizes=yes
case "$wm" in
    xfwm4) command=(xfwm4 --compositor=off) maximize_key=alt+F10 menu_key=alt+space close_button=14 ;;
    openbox) command=(openbox) menu_key=alt+space close_button=10 ;;
    metacity) command=(metacity --no-composite) maximize_key=alt+F10 menu_key=alt+space close_button=18 ;;
    kwin_x11) command=(kwin_x11 --replace) maximize_key=super+Prior menu_key=alt+F3 close_button=14 ;;
    icewm) command=(icewm) maximize_key=alt+F10 menu_key=alt+space close_in_menu=c close_button=10 ;;
    fluxbox) command=(fluxbox) maximize_key=alt+F10 double_click_maximizes=no close_button=10 ;;
    weston | sway) ;;
    *) fail "unknown window manager $wm" ;;
esac
# The programs the test runs: the window manager and what drives it.
case "$wm" in
    weston) programs=(weston) ;;
    sway) programs=(sway swaymsg setpriv) ;;
    *) programs=("${command[0]}" wmctrl xev) ;;
esac
need_program dbus-run-session dbus-update-activation-environment dbus-send \
    xprop xwininfo import convert compare "${programs[@]}"

# Window managers keep their settings behind the session bus (xfwm4's xfconf,
# KWin's window menu): the test runs on a private bus that ends with it.
if [[ -z "${ZELQUA_WM_TEST_BUS:-}" ]]; then
    exec env ZELQUA_WM_TEST_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$here/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
# shellcheck source=../lib/zelqua_window.sh source-path=SCRIPTDIR
source "$here/../lib/zelqua_window.sh"
place="$form_left,$form_top"
size="${form_width}x$form_height"

# ask_bus METHOD [ARGUMENT...]: the session bus's own answer to METHOD;
# bus_name_taken NAME: whether a program on the session bus holds NAME;
# bus_can_start NAME: whether the bus starts one on demand.
ask_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        "org.freedesktop.DBus.$1" "${@:2}" 2>/dev/null
}
bus_name_taken() { ask_bus NameHasOwner "string:$1" | grep -q 'boolean true'; }
bus_can_start() { ask_bus ListActivatableNames | grep -qF "string \"$1\""; }

start_virtual_display 1280x1024
# Services that the bus starts for the window manager draw on this display.
dbus-update-activation-environment DISPLAY
case "$wm" in
    weston)
        # shellcheck source=weston_test.sh source-path=SCRIPTDIR
        source "$here/weston_test.sh"
        exit 0
        ;;
    sway)
        # shellcheck source=sway_test.sh source-path=SCRIPTDIR
        source "$here/sway_test.sh"
        exit 0
        ;;
esac
# KWin's keys (maximize, the window menu) work through a shortcut daemon on
# the bus: KWin 5's the bus starts on demand; KWin 6's, kglobalacceld, a Plasma
# session starts beforehand, and so does the test.
if [[ "$wm" == kwin_x11 ]] && ! bus_can_start org.kde.kglobalaccel; then
    shortcut_daemon="$(compgen -G '/usr/lib/*/libexec/kglobalacceld')" ||
        fail "KWin has no shortcut daemon: neither the bus nor kglobalacceld starts one"
    start_program "$shortcut_daemon" >"$xvfb_scratch/kglobalacceld.log" 2>&1
    within_ten_seconds bus_name_taken org.kde.kglobalaccel ||
        fail "kglobalacceld did not start: $(cat "$xvfb_scratch/kglobalacceld.log")"
fi
show_on_failure "$xvfb_scratch/wm.log"
start_program "${command[@]}" >"$xvfb_scratch/wm.log" 2>&1
window_manager_running() { wmctrl -m >/dev/null 2>&1; }
within_ten_seconds window_manager_running || fail "$wm did not start"
sleep 1  # some finish setting up after they announce themselves

# The frame's extents: left, right, top, bottom.
frame_extents() {
    xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' '
}

# frame_origin: the screen position of the frame's top-left corner.
frame_origin() {
    local x y left top
    IFS=, read -r x y < <(client_origin "$window")
    IFS=, read -r left _ top _ < <(frame_extents)
    echo "$((x - left)),$((y - top))"
}

# title_bar X_FROM_RIGHT: a point in the title bar, that far from the frame's
# right edge (0: its middle), in screen coordinates.
title_bar() {
    local x y left right top
    IFS=, read -r x y < <(client_origin "$window")
    IFS=, read -r left right top _ < <(frame_extents)
    local width=$((left + form_width + right))
    local from_right="${1:-$((width / 2))}"
    echo "$((x - left + width - from_right)) $((y - top / 2))"
}

# window_manager_caught_up: returns once the window manager has handled every
# event the X server sent it so far.
window_manager_caught_up() {
    python3 "$here/window_manager_caught_up.py" || fail "$wm did not catch up with its events"
}

window_state() { xprop -id "$window" _NET_WM_STATE | sed -n 's/.*= //p'; }

# configure_count: how many ConfigureNotify events the window has had since
# watch_configures began.
watch_configures() {
    xev -id "$window" -event structure >"$xvfb_scratch/xev.log" 2>/dev/null &
    xvfb_programs+=($!)
    sleep 0.3
}
configure_count() { grep -c '^ConfigureNotify' "$xvfb_scratch/xev.log" || true; }

# holds_size ROUTE: fails unless, after ROUTE, the client area is the form's
# size, not maximized, with the frame at the form's place; reports the
# configure events.
holds_size() {
    sleep 1
    local size state place
    size="$(window_size "$window")"
    state="$(window_state)"
    place="$(frame_origin)"
    [[ "$size" == "${form_width}x$form_height" ]] || fail "$1: client area $size"
    [[ "$state" != *MAXIMIZED* && "$state" != *FULLSCREEN* ]] || fail "$1: state $state"
    [[ "$place" == "$form_left,$form_top" ]] || fail "$1: frame moved to $place"
    echo "$1: refused ($(configure_count) configure events so far)"
}

start_zelqua() {
    show_on_failure "$xvfb_scratch/zelqua.log"
    start_program "$zelqua" 2>>"$xvfb_scratch/zelqua.log"
    program="$program_pid"
    window="$(wait_for_window "$form_caption_pattern")"
}

start_zelqua
wait_until_active
check_first_answers

[[ "$(window_size "$window")" == "$size" ]] || fail "client area $(window_size "$window")"
[[ "$(frame_origin)" == "$place" ]] || fail "frame at $(frame_origin), not $place"
echo "frame at $place, client area $size"
icons="$(xprop -id "$window" _NET_WM_ICON)"
grep -qF 'Icon (32 x 32)' <<<"$icons" || fail "no window icon"
echo "icon: set"

watch_configures
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
holds_size "maximize by wmctrl"
if [[ -n "$maximize_key" ]]; then
    xdotool key "$maximize_key"
    holds_size "maximize by $maximize_key"
fi
if [[ "$double_click_maximizes" == yes ]]; then
    # shellcheck disable=SC2046  # two coordinates
    xdotool mousemove --sync $(title_bar) click --repeat 2 --delay 80 1
    holds_size "maximize by a title-bar double click"
fi
xdotool windowsize "$window" 600 500
holds_size "resize by xdotool windowsize"
IFS=, read -r x y < <(client_origin "$window")
IFS=, read -r left right top bottom < <(frame_extents)
# The window manager tells a resize from a move by the last pointer motion it
# has handled; a busy KWin that still had the motion to the corner queued
# behind the drag's took the press for one on the title bar and moved the frame.
xdotool mousemove --sync $((x + form_width + right - 1)) $((y + form_height + bottom - 1))
window_manager_caught_up
xdotool mousedown 1 mousemove --sync $((x + 500)) $((y + 400)) mouseup 1
holds_size "resize by a frame-corner drag"

# in_wm_state STATE: whether the window manager has set the window's WM_STATE
# to STATE (Iconic, Normal), which it may do a moment after it unmaps or maps
# the window.
in_wm_state() { xprop -id "$window" WM_STATE | grep -q "window state: $1"; }
# as_before_minimize: whether the window shows the pixels it had before, as
# it does once it has painted itself again; the count of other pixels is left
# in $changed.
as_before_minimize() {
    import -window "$window" "$xvfb_scratch/after.png"
    changed="$(command compare -metric AE "$xvfb_scratch/before.png" "$xvfb_scratch/after.png" null: 2>&1 || true)"
    [[ "$changed" == 0 ]]
}

import -window "$window" "$xvfb_scratch/before.png"
xdotool windowminimize --sync "$window"
within_ten_seconds in_wm_state Iconic || fail "not minimized: $(xprop -id "$window" WM_STATE)"
wmctrl -i -a "$window"
within_ten_seconds in_wm_state Normal || fail "not restored: $(xprop -id "$window" WM_STATE)"
within_ten_seconds as_before_minimize || fail "restored window differs in $changed pixels"
[[ "$(frame_origin)" == "$place" ]] || fail "restored frame at $(frame_origin)"
query_answers 2004 blue
echo "minimize and restore: same place and pixels, the field still answers"

# shellcheck disable=SC2046  # two coordinates
xdotool mousemove --sync $(title_bar "$close_button") click 1
wait_for_exit "$program"
echo "close button: exit code 0"

start_zelqua
wait_until_active
if [[ -n "$menu_key" ]]; then
    xdotool key "$menu_key"
else
    # shellcheck disable=SC2046  # two coordinates
    xdotool mousemove --sync $(title_bar) click 3
fi
sleep 0.5
# shellcheck disable=SC2086  # a list of keys
xdotool key --delay 100 $close_in_menu
wait_for_exit "$program"
echo "Close in the window menu: exit code 0"
