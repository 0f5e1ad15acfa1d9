# shellcheck shell=bash
# Sourced by the scripts and tests that run the real program on a virtual X
# display; testlib.sh comes with it.
# Xvfb picks a free display number itself (-displayfd), so tests that run side
# by side never meet. Whatever is started here is stopped by
# stop_xvfb_session, which the caller runs from its own exit trap, with
# whatever else it cleans up:
#
#   trap stop_xvfb_session EXIT

# shellcheck source=testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/testlib.sh"

xvfb_scratch="$(mktemp -d)"
xvfb_pid=""
xvfb_programs=()
xvfb_watch_pid=""

# Without a session bus, a program on a fresh display has libdbus launch one
# for that display (where dbus-x11 is installed), and the daemon outlives the
# test. A test that wants a bus starts its own before sourcing this file.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$xvfb_scratch/no-session-bus"
fi

stop_xvfb_session() {
    local pid
    if [[ -n "$xvfb_watch_pid" ]]; then
        kill "$xvfb_watch_pid" 2>/dev/null || true
        wait "$xvfb_watch_pid" 2>/dev/null || true
    fi
    for pid in "${xvfb_programs[@]}" $xvfb_pid; do
        stop_program "$pid"
    done
    rm -rf "$xvfb_scratch"
}

# show_on_failure FILE: the end of FILE (a program's output, a protocol log)
# is printed when the test fails, after the failure itself. The list is kept
# in a file, which the subshells and the time-limit watch read too.
show_on_failure() {
    grep -qxF -- "$1" "$xvfb_scratch/failure-logs" 2>/dev/null || echo "$1" >>"$xvfb_scratch/failure-logs"
}

print_failure_logs() {
    local log
    [[ -f "$xvfb_scratch/failure-logs" ]] || return 0
    while read -r log; do
        if [[ -s "$log" ]]; then
            echo "--- the last lines of ${log##*/}:" >&2
            tail -n 25 "$log" >&2
        fi
    done <"$xvfb_scratch/failure-logs"
}

# CTest ends a test that overruns its time limit without a word from the test.
# So a test still running half a minute before that limit (ZELQUA_TIME_LIMIT,
# passed on by the tests' CMake) prints its processes, the logs it shows on
# failure, and the stacks of those that are not shells, where gdb is
# installed. The watch starts with the display and looks each second whether
# the test is still there, so that it never holds the test's output open
# after it, however the test ended.
watch_time_limit() {
    local limit="${ZELQUA_TIME_LIMIT:-0}" test_pid=$$
    ((limit > 60)) && [[ -z "$xvfb_watch_pid" ]] || return 0
    mkfifo "$xvfb_scratch/never"
    {
        local waited
        for ((waited = 0; waited < limit - 30; waited++)); do
            # A pipe opened for reading and writing never ends: read waits out
            # its second in the shell itself, with no process of its own.
            read -r -t 1 <>"$xvfb_scratch/never" || true
            kill -0 "$test_pid" 2>/dev/null || exit 0
        done
        report_overrun "$test_pid" "$waited"
    } &
    xvfb_watch_pid=$!
}

# report_overrun PID SECONDS: what the test PID and its processes are doing.
report_overrun() {
    local pids pid watch="$BASHPID"
    mapfile -t pids < <(descendants_of "$1" "$watch")
    echo "still running after $2 s, close to its time limit; its processes:" >&2
    ps -o pid=,etime=,args= -p "$(IFS=,; echo "$1,${pids[*]}")" >&2 || true
    print_failure_logs
    for pid in "${pids[@]}"; do
        [[ "$(ps -o comm= -p "$pid")" =~ ^(bash|sh|timeout)$ ]] || print_stacks "$pid"
    done
}

# descendants_of PID [SKIP]: the processes below PID, but for SKIP's own tree.
descendants_of() {
    local child
    for child in $(pgrep -P "$1"); do
        [[ "$child" != "${2:-}" ]] || continue
        echo "$child"
        descendants_of "$child" "${2:-}"
    done
}

# start_virtual_display WIDTHxHEIGHT: starts Xvfb with a screen of that many
# pixels and exports DISPLAY. The server keeps what was set on it between one
# program and the next (-noreset).
start_virtual_display() {
    need_program Xvfb xdotool
    watch_time_limit
    local number_file="$xvfb_scratch/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$1x24" \
        3>"$number_file" 2>"$xvfb_scratch/xvfb.log" &
    xvfb_pid=$!
    if within_ten_seconds display_number_written "$number_file"; then
        DISPLAY=":$(head -n 1 "$number_file")"
        export DISPLAY
        return 0
    fi
    cat "$xvfb_scratch/xvfb.log" >&2
    fail "Xvfb did not start"
}

# display_number_written FILE: whether Xvfb has written its display's number,
# and fails at once if Xvfb has ended.
display_number_written() {
    [[ -s "$1" ]] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$xvfb_scratch/xvfb.log")"
    return 1
}

# start_program COMMAND...: runs COMMAND in the background on the display; its
# pid is left in program_pid.
start_program() {
    "$@" &
    program_pid=$!
    xvfb_programs+=("$program_pid")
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
