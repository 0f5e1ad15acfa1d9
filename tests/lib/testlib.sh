# shellcheck shell=bash
# The words every system test speaks, sourced first:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
#
# A test that cannot run here (a program, font or service missing) calls
# skip, which exits 77; CTest knows that code as a skip from the test's
# SKIP_RETURN_CODE (zelqua_skip_code in tests/CMakeLists.txt). The tests that
# run programs on a virtual display source xvfb.sh beside this file as well.

# fail MESSAGE...: the test failed; says why, then shows the logs that the
# test asked to be shown on failure (show_on_failure in xvfb.sh), and ends it.
fail() {
    echo "FAIL: $*" >&2
    if declare -F print_failure_logs >/dev/null; then
        print_failure_logs
    fi
    exit 1
}

# fail_later MESSAGE...: a failure that lets the test go on to its other
# cases; end_if_failed then ends the test if any of them failed.
failures=0
fail_later() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# end_if_failed WHAT: fails, counting them, if fail_later was called.
end_if_failed() {
    ((failures == 0)) || fail "$1: $failures failure(s)"
}

# skip MESSAGE...: the test cannot run on this machine; says what is missing.
skip() {
    echo "SKIP: $*"
    exit 77
}

# compare WHAT EXPECTED ACTUAL: fails, showing both, unless they are equal.
# It hides ImageMagick's program of the same name, which a test runs as
# `command compare -metric ...`.
compare() {
    [[ "$1" != -* ]] || fail "compare $1: ImageMagick's compare is run as 'command compare'"
    [[ "$2" == "$3" ]] && return 0
    fail "$1: expected $(printf '%q' "$2"), got $(printf '%q' "$3")"
}

# need_program NAME...: skips unless every program is on PATH.
need_program() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || skip "$program is not installed"
    done
}

# need_font PATTERN WHAT: skips, saying that WHAT is missing, unless
# fontconfig knows a face that matches PATTERN (a family, ':lang=zh-cn').
need_font() {
    need_program fc-list
    [[ -n "$(fc-list "$1" family)" ]] || skip "no $2 is installed"
}

# load_form_facts: the form's caption, its controls' places, sizes, texts and
# colours, as form/form_facts.py wrote them into the build tree (form_caption,
# form_caption_pattern, form_width, form_Button1_centre_x, ...). CTest passes
# their file in ZELQUA_FORM_FACTS.
load_form_facts() {
    [[ -f "${ZELQUA_FORM_FACTS:-}" ]] ||
        fail "no form facts at '${ZELQUA_FORM_FACTS:-}': ZELQUA_FORM_FACTS names build/TREE/form/form_facts.sh"
    # shellcheck source=/dev/null
    source "$ZELQUA_FORM_FACTS"
}

# within_seconds SECONDS COMMAND...: runs COMMAND every tenth of a second
# until it succeeds, for at most SECONDS; returns 1 if it never did.
within_seconds() {
    local tries limit=$(($1 * 10))
    shift
    for ((tries = 0; tries < limit; tries++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

within_ten_seconds() { within_seconds 10 "$@"; }

# shown_window TITLE_PATTERN: prints the id of the first shown window whose
# title matches the pattern, or fails. A search that meets a window being
# destroyed meanwhile dies with BadWindow (Wine makes and drops short-lived
# windows at start): the caller asks afresh.
shown_window() {
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
    [[ -n "$id" ]] && echo "$id"
}

# wait_for_window TITLE_PATTERN: prints the id of the first shown window whose
# title matches the pattern, once there is one (30 seconds at most).
wait_for_window() {
    within_seconds 30 shown_window "$1" ||
        fail "no window titled like '$1' appeared within 30 seconds"
}

# no_window TITLE_PATTERN: whether no shown window's title matches.
no_window() { ! shown_window "$1" >/dev/null; }

# ended PID: whether the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# print_stacks PID: where each of the program's threads stands, where gdb is
# installed.
print_stacks() {
    if command -v gdb >/dev/null; then
        echo "--- the threads of process $1:" >&2
        timeout 60 gdb -p "$1" -batch -ex 'thread apply all bt' </dev/null 2>&1 |
            grep -E '^(Thread|#)' >&2 || true
    fi
}

# wait_for_exit PID [WHEN]: fails unless the program ends, with status 0,
# within ten seconds; one that does not end has its threads' stacks printed.
# WHEN, if given, begins the failure's message.
wait_for_exit() {
    local when="${2:+$2: }"
    if within_ten_seconds ended "$1"; then
        wait "$1" || fail "${when}the program ended with status $?"
        return 0
    fi
    print_stacks "$1"
    fail "${when}the program did not end"
}

# stop_program PID: asks the program to end; one still running five seconds
# later has its threads' stacks printed and is killed, so that a failing test
# ends at once instead of waiting for it until CTest's time limit.
stop_program() {
    kill "$1" 2>/dev/null || return 0
    if ! within_seconds 5 ended "$1"; then
        echo "$(ps -o args= -p "$1") did not end when asked" >&2
        print_stacks "$1"
        kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}
