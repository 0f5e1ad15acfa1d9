# shellcheck shell=bash
# Sourced by the scripts and tests that run the real program on a virtual X
# display.
# Xvfb picks a free display number itself (-displayfd), so tests that run side
# by side never meet, and whatever is started here is stopped when the test
# ends, however it ends.

xvfb_scratch="$(mktemp -d)"
xvfb_pid=""
xvfb_programs=()

# Without a session bus, a program on a fresh display has libdbus launch one
# for that display (where dbus-x11 is installed), and the daemon outlives the
# test. A test that wants a bus starts its own before sourcing this file.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$xvfb_scratch/no-session-bus"
fi

stop_xvfb_session() {
    local pid
    for pid in "${xvfb_programs[@]}" $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$xvfb_scratch"
}
trap stop_xvfb_session EXIT

fail() {
    echo "$*" >&2
    exit 1
}

# start_virtual_display WIDTHxHEIGHT: starts Xvfb with a screen of that many
# pixels and exports DISPLAY. The server keeps what was set on it between one
# program and the next (-noreset).
start_virtual_display() {
    local number_file="$xvfb_scratch/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$1x24" \
        3>"$number_file" 2>"$xvfb_scratch/xvfb.log" &
    xvfb_pid=$!
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        if [[ -s "$number_file" ]]; then
            DISPLAY=":$(head -n 1 "$number_file")"
            export DISPLAY
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$xvfb_scratch/xvfb.log" >&2
    fail "Xvfb did not start"
}

# start_program COMMAND...: runs COMMAND in the background on the display; its
# pid is left in program_pid.
start_program() {
    "$@" &
    program_pid=$!
    xvfb_programs+=("$program_pid")
}

# wait_for_window TITLE_PATTERN: prints the id of the first shown window whose
# title matches the pattern.
wait_for_window() {
    local id
    id="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" ||
        fail "no window titled like '$1' appeared"
    echo "$id"
}

# window_size WINDOW: prints WIDTHxHEIGHT of the window in device pixels.
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'
}

# click WINDOW X Y: a left click at X, Y in the window's own coordinates.
click() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# close_window WINDOW: what a window manager's close button does: asks the
# window's program to close it (WM_DELETE_WINDOW).
close_window() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$1"
}

# wait_for_exit PID: fails unless the program ends, with status 0, within ten seconds.
wait_for_exit() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1" || fail "the program ended with status $?"
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}
