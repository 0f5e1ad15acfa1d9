# shellcheck shell=bash
# The window_manager_test.sh checks for weston, with the window as a native
# Wayland client: sourced by that script once Xvfb runs. Weston's output is an
# X window at the Xvfb's top-left corner, so screen positions are the same on
# both; where the window is comes from the screen, as Wayland tells a client
# nothing of its place.

export XDG_RUNTIME_DIR="$xvfb_scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Without weston's on-screen keyboard: while it starts up beside the program,
# weston hands it the keys typed into a text field, and a busy machine loses
# the first ones. Without animations, so that the window found on the screen
# is the window at rest.
printf '[input-method]\npath=\n[shell]\nanimation=none\nstartup-animation=none\nfocus-animation=none\n' \
    >"$xvfb_scratch/weston.ini"
start_program weston --backend=x11-backend.so --width=1024 --height=768 \
    --socket=zelqua-test --idle-time=0 --xwayland --config="$xvfb_scratch/weston.ini" >"$xvfb_scratch/weston.log" 2>&1
for ((tries = 0; tries < 100; tries++)); do
    [[ -S "$XDG_RUNTIME_DIR/zelqua-test" ]] && break
    sleep 0.1
done
[[ -S "$XDG_RUNTIME_DIR/zelqua-test" ]] || fail "weston did not start: $(cat "$xvfb_scratch/weston.log")"
sleep 1  # the shell's panel and background
# Xvfb starts its pointer in the middle of the screen, inside weston's output
# window before weston runs, and weston follows the X pointer only from an
# enter into that window: until then its own pointer stays in the top-left
# corner, where a click starts a terminal from the panel. A move out of the
# output and back in hands weston the pointer.
weston_output_shown() { xwininfo -name 'Weston Compositor - screen0' 2>/dev/null | grep -q IsViewable; }
for ((tries = 0; tries < 100; tries++)); do
    weston_output_shown && break
    sleep 0.1
done
weston_output_shown || fail "weston's output window is not shown"
xdotool mousemove --sync 1100 900 sleep 0.2 mousemove --sync 1000 700 sleep 0.2

# Without an X display in the environment, as in a Wayland session without
# Xwayland, the program runs as a Wayland client; the protocol log tells what
# it asks of the compositor.
start_native_zelqua() {
    (
        unset DISPLAY
        WAYLAND_DISPLAY=zelqua-test WAYLAND_DEBUG=client exec "$zelqua"
    ) 2>"$xvfb_scratch/wayland.log" &
    program=$!
    xvfb_programs+=("$program")
}

# teal_corner: the top-left corner of the notes' teal text on the screen, or
# nothing while it is not shown.
teal_corner() {
    import -window root "$xvfb_scratch/screen.png"
    convert "$xvfb_scratch/screen.png" -depth 8 txt:- | awk -F'[(),: ]+' 'NR > 1 {
        r = $3 + 0; g = $4 + 0; b = $5 + 0
        if (g - r > 60 && b - r > 60 && g - b < 30 && b - g < 30) {
            if (!n || $1 < x) x = $1
            if (!n || $2 < y) y = $2
            n++
        }
    } END { if (n > 1000) print x "," y }'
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
click() {
    local x y
    IFS=, read -r x y <<<"$window_origin"
    xdotool mousemove --sync $((x + $2)) $((y + $3)) sleep 0.3 click 1
}

# Qt's own frame: 30 pixels of title bar above the client area and 3 on the
# other sides; its buttons are 18 pixels square, 8 from the right edge and 5
# apart: close, maximize, minimize from the right.
frame_button() {
    local x y
    IFS=, read -r x y <<<"$window_origin"
    echo "$((x - 3 + 357 - 8 - 9 - $1 * 23)) $((y - 30 + 15))"
}

# pointer_away: the pointer to the output's far corner, out of the window.
pointer_away() {
    xdotool mousemove --sync 1000 700 sleep 0.2 mousemove --sync 1010 710
    sleep 1
}

# window_shot NAME: the window's title bar and its lower edge as on the
# screen, which a change of size would move. The middle is left out: weston
# may not repaint the pointer away from it in time.
window_shot() {
    local x y
    IFS=, read -r x y <<<"$window_origin"
    import -window root "$xvfb_scratch/screen.png"
    convert "$xvfb_scratch/screen.png" \
        \( +clone -crop "400x60+$((x - 3))+$((y - 30))" \) \
        \( -clone 0 -crop "400x60+$((x - 3))+$((y + 264 - 30))" \) \
        -delete 0 -append +repage "$xvfb_scratch/$1.png"
}
# same_shots SHOT SHOT WHAT: fails when the two differ in more than a few
# pixels (a blinking text cursor); a window of another size moves the frame's
# whole edge.
same_shots() {
    local changed
    changed="$(compare -metric AE "$xvfb_scratch/$1.png" "$xvfb_scratch/$2.png" null: 2>&1 || true)"
    ((changed < 50)) || fail "$3: the window changed in $changed pixels"
}

# wait_for_year_field: the window has the keyboard, and the year field has it
# in turn once weston's text input comes in for the field.
wait_for_year_field() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        grep -q 'zwp_text_input_v1@[0-9]*\.enter(' "$xvfb_scratch/wayland.log" && return 0
        sleep 0.1
    done
    fail "the year field did not get the keyboard"
}

start_native_zelqua
wait_for_native_window
wait_for_year_field
window=native
check_first_answers

grep -qF 'set_app_id("org.zelqua.Zelqua")' "$xvfb_scratch/wayland.log" || fail "app id: $(grep set_app_id "$xvfb_scratch/wayland.log")"
echo "app id: org.zelqua.Zelqua"
grep -qF 'set_min_size(351, 264)' "$xvfb_scratch/wayland.log" || fail "no minimum size 351x264"
grep -qF 'set_max_size(351, 264)' "$xvfb_scratch/wayland.log" || fail "no maximum size 351x264"
echo "size limits 351x264; window geometry $(grep -o 'set_window_geometry([^)]*)' "$xvfb_scratch/wayland.log" | tail -n 1)"

# Qt's own frame on Wayland draws a maximize button whatever the window's
# flags, and weston answers its maximize with a protocol error when the window
# keeps its size: the README says why the program prefers Xwayland. Not
# clicked here.
window_shot normal
IFS=, read -r x y <<<"$window_origin"
xdotool mousemove --sync $((x + 351 + 1)) $((y + 264 + 1)) sleep 0.3 mousedown 1 \
    mousemove --sync $((x + 500)) $((y + 400)) sleep 0.3 mouseup 1
sleep 1
pointer_away
window_shot after-drag
same_shots normal after-drag "frame-corner drag"
echo "resize by a frame-corner drag: refused"

# shellcheck disable=SC2046  # two coordinates
xdotool mousemove --sync $(frame_button 0) sleep 0.3 click 1
wait_for_exit "$program"
echo "close button: exit code 0"

# In the same session with Xwayland, the program chooses it: an X window,
# placed where it asks to be.
xwayland="$(grep -o 'xserver listening on display :[0-9]*' "$xvfb_scratch/weston.log" | grep -o ':[0-9]*$')" ||
    fail "weston started no Xwayland"
WAYLAND_DISPLAY=zelqua-test DISPLAY="$xwayland" start_program "$zelqua" 2>>"$xvfb_scratch/zelqua.log"
program="$program_pid"
window="$(DISPLAY="$xwayland" wait_for_window '^ZelquaV1\.1  by Tormi$')"
size="$(DISPLAY="$xwayland" window_size "$window")"
[[ "$size" == 351x264 ]] || fail "Xwayland: client area $size"
echo "with Xwayland at hand: an X window, client area 351x264"
kill "$program"
