# shellcheck shell=bash
# The window_manager_test.sh checks for sway, a compositor that draws the
# frames of its clients when they ask (as KWin and the other wlroots
# compositors do), with the window as a native Wayland client: sourced by that
# script once Xvfb runs. The window draws no frame of its own there.

# sway will not run as root: as root, an unprivileged user runs it, in a
# runtime folder of its own that root, running the program, reaches all the
# same.
export XDG_RUNTIME_DIR="$xvfb_scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
as_sway_user=()
if [[ "$(id -u)" == 0 ]]; then
    chown nobody "$XDG_RUNTIME_DIR"
    chmod 711 "$xvfb_scratch"
    as_sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$XDG_RUNTIME_DIR")
fi
printf 'xwayland disable\n' >"$xvfb_scratch/sway.config"
WLR_BACKENDS=x11 WLR_RENDERER=pixman start_program "${as_sway_user[@]}" \
    sway --config "$xvfb_scratch/sway.config" >"$xvfb_scratch/sway.log" 2>&1
wayland_socket=""
for ((tries = 0; tries < 100; tries++)); do
    wayland_socket="$(find "$XDG_RUNTIME_DIR" -name 'wayland-*' -type s -printf '%f\n' -quit)"
    [[ -n "$wayland_socket" ]] && break
    sleep 0.1
done
[[ -n "$wayland_socket" ]] || fail "sway did not start: $(cat "$xvfb_scratch/sway.log")"

# shellcheck source=wayland_window.sh source-path=SCRIPTDIR
source "$here/wayland_window.sh"

start_native_zelqua
wait_for_native_window
kill -0 "$program" 2>/dev/null || fail "the program ended"
grep -q "zxdg_toplevel_decoration_v1$object_number" "$xvfb_scratch/wayland.log" ||
    fail "no frame asked of sway"
grep -q "zxdg_toplevel_decoration_v1$object_number\.configure(2)" "$xvfb_scratch/wayland.log" ||
    fail "sway did not take the frame on: $(grep "decoration_v1$object_number\.configure" "$xvfb_scratch/wayland.log")"
geometry="$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$xvfb_scratch/wayland.log" | sort -u)"
[[ "$geometry" == 'set_window_geometry(0, 0, 351, 264)' ]] || fail "window geometry: $geometry"
grep -qF 'set_min_size(351, 264)' "$xvfb_scratch/wayland.log" || fail "no minimum size 351x264"
grep -qF 'set_max_size(351, 264)' "$xvfb_scratch/wayland.log" || fail "no maximum size 351x264"
echo "sway draws the frame: window geometry and size limits 351x264"

# Closed by sway, as its frame or a key would.
swaymsg -s "$(find "$XDG_RUNTIME_DIR" -name 'sway-ipc.*' -type s -print -quit)" \
    '[app_id="org.zelqua.Zelqua"] kill' >/dev/null
wait_for_exit "$program"
echo "closed by sway: exit code 0"
