#!/usr/bin/env bash
# The 32-bit console tool answers byte for byte as the 64-bit one: the console
# tool's end-to-end cases (tests/console) run with a tool that runs both, the
# same arguments, environment and input for each, and compares their output,
# complaints and exit status. The 32-bit tool's answers go on to the cases,
# which check them as usual.
#
#   console_32_64_test.sh VERSION TOOL64 RUNNER... TOOL32
set -euo pipefail
# shellcheck source=../lib/testlib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"

# both LOG TOOL64 WORDS RUNNER... TOOL32 ARGUMENT...: one case's run of both
# tools, the runner and 32-bit tool being WORDS words; each difference is
# written to LOG, and each comparison counted there.
both() {
    local log="$1" tool64="$2" words="$3"
    shift 3
    local runner=("${@:1:words-1}") tool32="${*:words:1}" arguments=("${@:words+1}")
    local work status32=0 status64=0
    work="$(mktemp -d)"
    cat >"$work/stdin"
    "${runner[@]}" "$tool32" "${arguments[@]}" <"$work/stdin" >"$work/out32" 2>"$work/err32" || status32=$?
    "${runner[@]}" "$tool64" "${arguments[@]}" <"$work/stdin" >"$work/out64" 2>"$work/err64" || status64=$?
    local case
    case="arguments$(printf ' %q' "${arguments[@]}"), input $(od -An -c "$work/stdin" | head -c 200 | tr -s ' \n' ' ')"
    echo "compared: $case" >>"$log.count"
    [[ "$status32" == "$status64" ]] || echo "$case: exit status $status32, 64-bit $status64" >>"$log"
    local stream
    for stream in out err; do
        cmp -s "$work/${stream}32" "$work/${stream}64" ||
            printf '%s: std%s differs:\n%s\n' "$case" "$stream" \
                "$(diff <(od -c "$work/${stream}32") <(od -c "$work/${stream}64"))" >>"$log"
    done
    cat "$work/out32"
    cat "$work/err32" >&2
    rm -rf "$work"
    return "$status32"
}

if [[ "${1:-}" == --both ]]; then
    both "${@:2}"
    exit
fi

version="${1:?usage: console_32_64_test.sh VERSION TOOL64 RUNNER... TOOL32}"
tool64="${2:?usage: console_32_64_test.sh VERSION TOOL64 RUNNER... TOOL32}"
shift 2
[[ -f "$tool64" ]] || skip "no 64-bit console tool to compare with: configure with ZELQUA_WIN64_CONSOLE set to a 64-bit tree's zelqua-query.exe"
log="$(mktemp)"
trap 'rm -f "$log" "$log.count"' EXIT
bash "$(dirname "${BASH_SOURCE[0]}")/../console/zelqua_query_console_test.sh" "$version" \
    bash "${BASH_SOURCE[0]}" --both "$log" "$tool64" "$#" "$@" ||
    fail "the console cases failed for the 32-bit tool"
[[ -s "$log.count" ]] || fail "no case ran through both tools"
if [[ -s "$log" ]]; then
    cat "$log" >&2
    fail "the 32-bit console tool answered otherwise than the 64-bit one"
fi
echo "the 32-bit and 64-bit console tools answered alike in $(wc -l <"$log.count") runs"
