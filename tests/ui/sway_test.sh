# shellcheck shell=bash
# The window_manager_test.sh checks for sway, a compositor that draws the
# frames of its clients when they ask (as KWin and the other wlroots
# compositors do), with the window as a native Wayland client: sourced by that
# script once Xvfb runs. The window draws no frame of its own there.

# shellcheck source=wayland_window.sh source-path=SCRIPTDIR
source "$here/wayland_window.sh"
start_sway

start_native_zelqua
wait_for_native_window
kill -0 "$program" 2>/dev/null || fail "the program ended"
grep -q "zxdg_toplevel_decoration_v1$object_number" "$xvfb_scratch/wayland.log" ||
    fail "no frame asked of sway"
grep -q "zxdg_toplevel_decoration_v1$object_number\.configure(2)" "$xvfb_scratch/wayland.log" ||
    fail "sway did not take the frame on: $(grep "decoration_v1$object_number\.configure" "$xvfb_scratch/wayland.log")"
geometry="$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$xvfb_scratch/wayland.log" | sort -u)"
sizes="$form_width, $form_height"
[[ "$geometry" == "set_window_geometry(0, 0, $sizes)" ]] || fail "window geometry: $geometry"
grep -qF "set_min_size($sizes)" "$xvfb_scratch/wayland.log" || fail "no minimum size $size"
grep -qF "set_max_size($sizes)" "$xvfb_scratch/wayland.log" || fail "no maximum size $size"
echo "sway draws the frame: window geometry and size limits $size"

# Closed by sway, as its frame or a key would.
close_by_sway
wait_for_exit "$program"
echo "closed by sway: exit code 0"
