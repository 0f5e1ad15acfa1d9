# shellcheck shell=bash
# Sourced, once Xvfb runs, by the tests that run the window as a native
# Wayland client of a compositor whose output is an X window at the Xvfb's
# top-left corner, 1024 x 768, so that screen positions are the same on both;
# where the window is comes from the screen, as Wayland tells a client nothing
# of its place. start_sway or start_weston starts the compositor and sets
# $wayland_socket.

# start_sway: sway on the Xvfb, drawing the frames of the clients that ask,
# without Xwayland; its IPC socket is $sway_ipc. sway will not run as root:
# as root, an unprivileged user runs it, in a runtime folder of its own that
# root, running the program, reaches all the same.
start_sway() {
    export XDG_RUNTIME_DIR="$xvfb_scratch/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local as_sway_user=()
    if [[ "$(id -u)" == 0 ]]; then
        chown nobody "$XDG_RUNTIME_DIR"
        chmod 711 "$xvfb_scratch"
        as_sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$XDG_RUNTIME_DIR")
    fi
    printf 'xwayland disable\n' >"$xvfb_scratch/sway.config"
    show_on_failure "$xvfb_scratch/sway.log"
    WLR_BACKENDS=x11 WLR_RENDERER=pixman start_program "${as_sway_user[@]}" \
        sway --config "$xvfb_scratch/sway.config" >"$xvfb_scratch/sway.log" 2>&1
    within_ten_seconds sway_sockets || fail "sway did not start"
}
# sway_sockets: whether sway listens on both its sockets; sets
# $wayland_socket to the Wayland one's name and $sway_ipc to the IPC one.
sway_sockets() {
    wayland_socket="$(find "$XDG_RUNTIME_DIR" -name 'wayland-*' -type s -printf '%f\n' -quit)"
    sway_ipc="$(find "$XDG_RUNTIME_DIR" -name 'sway-ipc.*' -type s -print -quit)"
    [[ -n "$wayland_socket" && -n "$sway_ipc" ]]
}

# sway_shows_window: whether sway has the window of the program started last
# in its tree, found by the program's process, as one that has just ended may
# still be there.
sway_shows_window() {
    swaymsg -s "$sway_ipc" -t get_tree >"$xvfb_scratch/sway-tree.json" 2>&1 &&
        grep -qE "\"pid\": $program\b" "$xvfb_scratch/sway-tree.json"
}

# close_by_sway: sway closes the window of the program started last, as its
# frame or a key would; what sway answers is shown if the test fails.
close_by_sway() {
    show_on_failure "$xvfb_scratch/swaymsg.log"
    swaymsg -s "$sway_ipc" "[pid=$program] kill" >"$xvfb_scratch/swaymsg.log" 2>&1 ||
        fail "swaymsg failed"
}

# start_weston: weston on the Xvfb, with Xwayland, its pointer away from where
# the windows show.
start_weston() {
    export XDG_RUNTIME_DIR="$xvfb_scratch/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    wayland_socket=zelqua-test
    # Without weston's on-screen keyboard: while it starts up beside the
    # program, weston hands it the keys typed into a text field, and a busy
    # machine loses the first ones. Without animations, so that the window
    # found on the screen is the window at rest, and a closed one is gone.
    printf '[input-method]\npath=\n[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
        >"$xvfb_scratch/weston.ini"
    show_on_failure "$xvfb_scratch/weston.log"
    start_program weston --backend=x11-backend.so --width=1024 --height=768 \
        --socket="$wayland_socket" --idle-time=0 --xwayland --config="$xvfb_scratch/weston.ini" \
        >"$xvfb_scratch/weston.log" 2>&1
    within_ten_seconds test -S "$XDG_RUNTIME_DIR/$wayland_socket" || fail "weston did not start"
    within_ten_seconds weston_output_shown || fail "weston's output window is not shown"
    # The shell's panel and background come after the output window.
    sleep 1
    pointer_away
}
weston_output_shown() { xwininfo -name 'Weston Compositor - screen0' 2>/dev/null | grep -q IsViewable; }

# Xvfb starts its pointer in the middle of the screen, inside weston's output
# window before weston runs, and weston follows the X pointer only from an
# enter into that window: until then its own pointer stays in the top-left
# corner, where a click starts a terminal from the panel. After that, weston
# moves its pointer by the X pointer's steps and stops it at the output's
# edge, so a drag past the edge leaves the two apart. A move out of the output
# and back in puts weston's pointer where the X pointer is.
# pointer_away: the pointer out of the output and back to its far corner,
# away from the window.
pointer_away() {
    xdotool mousemove --sync 1100 900 sleep 0.2 mousemove --sync 1010 710
    sleep 1
}

# The program's own frame on weston: a title bar of 30 pixels above the
# client area and a border of 1 around the rest; in the title bar the icon (16
# pixels square, 6 from the left) and the title, then 24-pixel buttons from 5
# pixels short of the right edge: close, then minimize. frame_button N gives
# the middle of the Nth button from the right; the one after minimize is where
# a maximize button would be.
title_bar_middle=-15
frame_button() { at $((form_width - 5 - 12 - $1 * 24)) "$title_bar_middle"; }

# start_native_zelqua: without an X display in the environment, as in a
# Wayland session without Xwayland, the program runs as a Wayland client; the
# protocol log tells what it asks of the compositor.
start_native_zelqua() {
    show_on_failure "$xvfb_scratch/wayland.log"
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

# The notes' text starts 2,1 into their label, Label4 (measured on X11).
window_origin=""
wait_for_native_window() {
    local tries corner
    for ((tries = 0; tries < 100; tries++)); do
        corner="$(teal_corner)"
        if [[ -n "$corner" && "$corner" == "$(teal_corner)" ]]; then
            window_origin="$((${corner%,*} - form_Label4_left - 2)),$((${corner#*,} - form_Label4_top - 1))"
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
# click WINDOW X Y: xvfb.sh's click, for a window that has no X id of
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
