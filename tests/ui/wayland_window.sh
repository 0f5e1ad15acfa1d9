# shellcheck shell=bash
# Sourced by the window-manager tests that run the window as a native Wayland
# client of a compositor whose output is an X window at the Xvfb's top-left
# corner, 1024 x 768, so that screen positions are the same on both; where the
# window is comes from the screen, as Wayland tells a client nothing of its
# place. The compositor's socket is $wayland_socket.

# start_native_zelqua: without an X display in the environment, as in a
# Wayland session without Xwayland, the program runs as a Wayland client; the
# protocol log tells what it asks of the compositor.
start_native_zelqua() {
    (
        unset DISPLAY
        WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=client exec "$zelqua"
    ) 2>"$xvfb_scratch/wayland.log" &
    program=$!
    xvfb_programs+=("$program")
}

# teal_corner: the top-left corner of the notes' teal text on the screen, or
# nothing while it is not shown. A pixel is teal when green and blue both
# stand more than 60 above red and within 30 of each other; ImageMagick tells
# them apart by whole channels at once, as a pixel-by-pixel listing of the
# output takes seconds on a busy machine.
teal_corner() {
    import -window root "$xvfb_scratch/screen.png"
    local count box x y
    read -r count box < <(convert "$xvfb_scratch/screen.png" -crop 1024x768+0+0 +repage -separate \
        \( -clone 1,0 -compose minus_src -composite -threshold 23.7% \) \
        \( -clone 2,0 -compose minus_src -composite -threshold 23.7% \) \
        \( -clone 1,2 -compose minus_src -composite -threshold 11.6% -negate \) \
        \( -clone 2,1 -compose minus_src -composite -threshold 11.6% -negate \) \
        -delete 0-2 -evaluate-sequence min -format '%[fx:round(mean*w*h)] %@\n' info: 2>/dev/null)
    if ((count > 1000)); then
        IFS=+ read -r _ x y <<<"$box"
        echo "$x,$y"
    fi
}

# The notes' text starts 26,193 into the client area (measured on X11).
window_origin=""
wait_for_native_window() {
    local tries corner
    for ((tries = 0; tries < 100; tries++)); do
        corner="$(teal_corner)"
        if [[ -n "$corner" && "$corner" == "$(teal_corner)" ]]; then
            window_origin="$((${corner%,*} - 26)),$((${corner#*,} - 193))"
            return 0
        fi
        sleep 0.2
    done
    fail "the window did not appear"
}
client_origin() { echo "$window_origin"; }
# at X Y: a point given in the client area's coordinates, on the screen.
at() {
    local x y
    IFS=, read -r x y <<<"$window_origin"
    echo "$((x + $1)) $((y + $2))"
}
# click WINDOW X Y: scripts/xvfb.sh's click, for a window that has no X id of
# its own, so that zelqua_window.sh's controls are pressed the same way on
# Wayland; WINDOW is ignored and X Y are in the client area.
click() {
    # shellcheck disable=SC2046  # two coordinates
    xdotool mousemove --sync $(at "$2" "$3") sleep 0.3 click 1
}

# An object's number as the protocol log writes it after the interface's
# name, in a basic pattern: "@3" up to libwayland 1.22, "#3" from 1.23 on.
object_number='[@#][0-9]*'

# requests NAME: how many times the program has sent the request NAME.
requests() { grep -c -- "-> [a-z_0-9]*$object_number\.$1(" "$xvfb_scratch/wayland.log" || true; }
