# shellcheck shell=bash
# The words every system test speaks, sourced first:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
#
# A test that cannot run here (a program, font or service missing) calls
# skip, which exits 77; CTest knows that code as a skip from the test's
# SKIP_RETURN_CODE (zelqua_skip_code in tests/CMakeLists.txt).

# fail MESSAGE...: the test failed; says why and ends it.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# skip MESSAGE...: the test cannot run on this machine; says what is missing.
skip() {
    echo "SKIP: $*"
    exit 77
}

# compare WHAT EXPECTED ACTUAL: fails, showing both, unless they are equal.
compare() {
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
