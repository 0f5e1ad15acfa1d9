#!/usr/bin/env bash
# The console tool at its limits, run natively: output that fails while
# SIGPIPE is ignored, memory bounded far below the input, a line longer than
# the memory there is, complaints in their place among the answers, and the
# colour that `auto` chooses on a terminal.
set -euo pipefail
# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
tool="${1:?usage: zelqua_query_limits_test.sh TOOL}"
need_program script timeout

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

leap=$'blue\t你录入的年份是闰年！'
blank_error=$'error\t\' \' is not a valid floating point value'

# With SIGPIPE ignored, a reader that went away shows as a failed write: the
# tool ends with status 1 and no message, whatever kind of answer it was
# writing. The time limit only keeps a tool that goes on from hanging the test.
declare -A first_answer=([' ']="$blank_error" [2000]="$leap")
for entry in ' ' 2000; do
    statuses="$(
        trap '' PIPE
        yes "$entry" 2>/dev/null | timeout -s KILL 30 "$tool" 2>"$work/err" | head -n 1 >"$work/out"
        echo "${PIPESTATUS[1]}"
    )"
    compare "status with SIGPIPE ignored, answering '$entry'" 1 "$statuses"
    compare "message with SIGPIPE ignored, answering '$entry'" "" "$(cat "$work/err")"
    compare "first answer to endless '$entry'" "${first_answer[$entry]}" "$(cat "$work/out")"
done

# Into one stream, a complaint comes after the answers written ahead of it,
# whether the file could not be opened or could not be read.
printf '2000' >"$work/leap"
mkdir "$work/folder"
status=0
"$tool" "$work/leap" "$work/missing" "$work/leap" "$work/folder" "$work/leap" >"$work/out" 2>&1 ||
    status=$?
compare "status with unreadable files" 2 "$status"
compare "answers and complaints in order" \
    "$leap"$'\n'"zelqua-query: $work/missing: No such file or directory"$'\n'"$leap"$'\n'"zelqua-query: $work/folder: Is a directory"$'\n'"$leap" \
    "$(cat "$work/out")"

# A file that ends within a byte order mark holds one line: those bytes.
printf '\xEF\xBB' >"$work/mark-begun"
compare "a file of the first bytes of a byte order mark" $'red\t不能录入整数外的字符！' \
    "$("$tool" "$work/mark-begun")"

# `auto` colours a terminal, which script(1) gives the tool, unless TERM says
# it is a dumb one: a terminal without TERM is still a terminal.
coloured=$'blue\t\e[34m你录入的年份是闰年！\e[0m'
on_terminal() {
    script -qec "$(printf '%q ' "$@") <$(printf '%q' "$work/leap")" /dev/null </dev/null | tr -d '\r'
}
compare "option --color=auto on a terminal" "$coloured" "$(on_terminal env -u NO_COLOR TERM=xterm "$tool" --color=auto)"
compare "option --color=auto on a terminal, TERM unset" "$coloured" "$(on_terminal env -u NO_COLOR -u TERM "$tool" --color=auto)"
compare "a terminal with TERM unset" "$coloured" "$(on_terminal env -u NO_COLOR -u TERM "$tool")"
compare "option --color=auto with NO_COLOR" "$leap" "$(on_terminal env NO_COLOR=1 TERM=xterm "$tool" --color=auto)"
compare "option --color=auto in a pipe" "$leap" "$(env -u NO_COLOR TERM=xterm "$tool" --color=auto <"$work/leap")"
compare "option --color=never after --color=always" "$leap" "$(on_terminal env TERM=xterm "$tool" --color=always --color=never)"

# An address-space limit far below the input: the tool keeps only the line it
# is reading and the answers it has not written yet, however long the input.
# The sanitizers reserve more address space than the limit leaves.
if [[ -n "${ZELQUA_SANITIZED:-}" ]]; then
    echo "memory limits left out: the tool is built with the sanitizers"
    exit 0
fi
limit_kib=$((32 << 10))
input_bytes=$((5 * (24 << 20))) # whole lines of "2000\n"
# shellcheck disable=SC2016 # expanded by the inner shell
counted="$(head -c "$input_bytes" < <(yes 2000) |
    bash -c 'ulimit -v "$1" && "$2"' _ "$limit_kib" "$tool" | uniq -c | sed 's/^ *//')"
compare "answers under a limit of $limit_kib KiB" "$((input_bytes / 5)) $leap" "$counted"

# A line longer than the memory there is to hold it: the file is given up as
# unreadable, after the answers before it, and the next file is answered.
status=0
# shellcheck disable=SC2016
{ printf '2000\n'; head -c "$input_bytes" /dev/zero | tr '\0' '7'; printf '\n2000\n'; } |
    bash -c 'ulimit -v "$1" && "$2" - "$3" 2>&1' _ "$limit_kib" "$tool" "$work/leap" >"$work/out" ||
    status=$?
compare "status for a line longer than memory" 2 "$status"
compare "answers around a line longer than memory" \
    "$leap"$'\n'"zelqua-query: standard input: Cannot allocate memory"$'\n'"$leap" "$(cat "$work/out")"
echo "zelqua-query at its limits: all cases pass"
