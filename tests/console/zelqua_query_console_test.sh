#!/usr/bin/env bash
# The console tool end to end, as a Unix filter: its answers byte for byte,
# Windows line ends and byte order marks, options, files, exit statuses, a
# full disk, a closed pipe, colour on a real terminal, huge lines, and answers
# that arrive one by one.
set -euo pipefail
ZELQUA_VERSION="${1:?usage: zelqua_query_console_test.sh VERSION [RUNNER...] TOOL}"
shift
tool=("$@") # the program, after whatever runs it (Wine for a Windows build)

# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

leap=$'blue\t你录入的年份是闰年！'
common=$'red\t你录入的年份不是闰年！'
usage_hint="Try 'zelqua-query --help' for more information."

# expect NAME STATUS STDOUT STDERR COMMAND...: runs the command with what is
# in $work/stdin (empty unless a case writes it) and compares all three.
expect() {
    local name="$1" status="$2" stdout="$3" stderr="$4"
    shift 4
    local actual=0
    "$@" <"$work/stdin" >"$work/out" 2>"$work/err" || actual=$?
    if [[ "$actual" != "$status" ]]; then
        fail_later "$name: exit status $actual, expected $status"
    fi
    if [[ "$(cat "$work/out")" != "$stdout" ]]; then
        fail_later "$name: standard output differs:"$'\n'"$(cat "$work/out")"
    fi
    if [[ "$(cat "$work/err")" != "$stderr" ]]; then
        fail_later "$name: standard error differs:"$'\n'"$(cat "$work/err")"
    fi
}

answers_byte_for_byte() {
    # Every kind of answer appears once. A byte order mark at the very start
    # and the CR of a CR LF are left out; a tab, a lone CR, a mark anywhere
    # else and any other control character stay part of the entry, and an
    # error echoes them as they are into a file. The last line may lack its LF.
    printf '\xEF\xBB\xBF2000\r\n\r\n-\n1.5\n2147483648\n-0\n1900\n   \n2000\t\n2000\r\r\n\r2000\n\a\b\e2000\n\xEF\xBB\xBF1900\n -2001 ' >"$work/stdin"
    printf '%s\n' \
        "$leap" \
        $'red\t请录入要查询的年份！' \
        $'red\t请录入完整份！' \
        $'red\t不能录入整数外的字符！' \
        $'red\t您录入的年份超限了！' \
        $'red\t不存在0年这个年份！' \
        "$common" \
        $'error\t\'   \' is not a valid floating point value' \
        $'error\t\'2000\t\' is not a valid floating point value' \
        $'error\t\'2000\r\' is not a valid floating point value' \
        $'error\t\'\r2000\' is not a valid floating point value' \
        $'error\t\'\a\b\e2000\' is not a valid floating point value' \
        $'red\t不能录入整数外的字符！' \
        "$leap" >"$work/expected"
    "${tool[@]}" <"$work/stdin" >"$work/out"
    if ! cmp -s "$work/expected" "$work/out"; then
        fail_later "answers differ from what was expected:"
        diff <(od -c "$work/expected") <(od -c "$work/out") >&2 || true
    fi
    # In colour every message takes its answer's colour; an error has none.
    sed -e $'s/^red\t\\(.*\\)$/red\t\e[31m\\1\e[0m/' \
        -e $'s/^blue\t\\(.*\\)$/blue\t\e[34m\\1\e[0m/' "$work/expected" >"$work/expected-coloured"
    "${tool[@]}" --color=always <"$work/stdin" >"$work/out"
    if ! cmp -s "$work/expected-coloured" "$work/out"; then
        fail_later "coloured answers differ from what was expected:"
        diff <(od -c "$work/expected-coloured") <(od -c "$work/out") >&2 || true
    fi
    # Each file may start with its own mark, standard input too.
    printf '\xEF\xBB\xBF1900\r\n' >"$work/marked"
    printf '\xEF\xBB\xBF2000' >"$work/stdin"
    expect "a mark at the start of each input" 0 "$common"$'\n'"$leap"$'\n'"$common" "" \
        "${tool[@]}" "$work/marked" - "$work/marked"
}

options() {
    echo 2000 >"$work/stdin"
    local help
    help="$("${tool[@]}" --help)"
    [[ "$help" == "Usage: zelqua-query [OPTION]... [FILE]..."$'\n'* ]] ||
        fail_later "--help does not start with the usage line"
    expect "--help" 0 "$help" "" "${tool[@]}" --help
    expect "--he, shortened" 0 "$help" "" "${tool[@]}" --he
    expect "--help after a file" 0 "$help" "" "${tool[@]}" "$work/stdin" --help
    expect "--version" 0 "zelqua-query (Zelqua) $ZELQUA_VERSION" "" "${tool[@]}" --version
    # A wrong option is reported before any input is read.
    expect "--bogus" 2 "" "zelqua-query: unrecognized option '--bogus'"$'\n'"$usage_hint" \
        "${tool[@]}" --bogus
    expect "-x" 2 "" "zelqua-query: invalid option -- 'x'"$'\n'"$usage_hint" "${tool[@]}" -x
    expect "--version=1" 2 "" \
        "zelqua-query: option '--version' doesn't allow an argument"$'\n'"$usage_hint" \
        "${tool[@]}" --version=1
    expect "--color=purple" 2 "" \
        "zelqua-query: invalid argument 'purple' for '--color'"$'\n'"Valid arguments are: 'auto', 'always', 'never'"$'\n'"$usage_hint" \
        "${tool[@]}" --color=purple
    # An empty name is no shortening of any option, a cluster of short
    # options is reported by its first letter, and whichever of --help and a
    # wrong option comes first decides.
    expect "--=never" 2 "" "zelqua-query: unrecognized option '--=never'"$'\n'"$usage_hint" \
        "${tool[@]}" --=never
    expect "-xy" 2 "" "zelqua-query: invalid option -- 'x'"$'\n'"$usage_hint" "${tool[@]}" -xy
    expect "--help --bogus" 0 "$help" "" "${tool[@]}" --help --bogus
    expect "--bogus --help" 2 "" "zelqua-query: unrecognized option '--bogus'"$'\n'"$usage_hint" \
        "${tool[@]}" --bogus --help
}

files_in_order() {
    printf '2000' >"$work/no-final-lf"
    printf -- '-1\n' >"$work/bc"
    echo 1900 >"$work/stdin"
    mkdir "$work/folder"
    # A file that cannot be read is reported and the others are still
    # answered, in order; a last line without LF ends with its file.
    expect "files, - and unreadable ones" 2 "$leap"$'\n'"$common"$'\n'"$leap" \
        "zelqua-query: $work/missing: No such file or directory"$'\n'"zelqua-query: $work/folder: Is a directory" \
        "${tool[@]}" "$work/no-final-lf" "$work/missing" - "$work/folder" "$work/bc"
    expect "-- ends the options" 2 "" "zelqua-query: --help: No such file or directory" \
        "${tool[@]}" -- --help
    expect "no file reads standard input" 0 "$common" "" "${tool[@]}"
    expect "--color=never between files" 0 "$leap"$'\n'"$leap" "" \
        "${tool[@]}" "$work/no-final-lf" --color=never "$work/no-final-lf"
    # shellcheck disable=SC2016 # "$@" is the tool, expanded by the inner shell
    expect "standard input a directory" 2 "" "zelqua-query: standard input: Is a directory" \
        bash -c '"$@" </' _ "${tool[@]}"
    # shellcheck disable=SC2016
    expect "a file with standard input closed" 0 "$leap" "" \
        bash -c '"$@" <&-' _ "${tool[@]}" "$work/no-final-lf"
    # Into one stream, a complaint comes after the answers before it.
    # shellcheck disable=SC2016
    expect "answers and complaints in order" 2 \
        "$leap"$'\n'"zelqua-query: $work/missing: No such file or directory"$'\n'"$leap" "" \
        bash -c '"$@" 2>&1' _ "${tool[@]}" "$work/no-final-lf" "$work/missing" "$work/no-final-lf"
    # Each file is closed once it is answered.
    local forty=() expected=()
    for _ in {1..40}; do
        forty+=("$work/no-final-lf")
        expected+=("$leap")
    done
    # shellcheck disable=SC2016
    expect "more files than descriptors" 0 "$(printf '%s\n' "${expected[@]}")" "" \
        bash -c 'ulimit -n 24 && "$@"' _ "${tool[@]}" "${forty[@]}"
}

write_errors() {
    echo 2000 >"$work/stdin"
    local full="zelqua-query: write error: No space left on device"
    # shellcheck disable=SC2016 # "$@" is the tool, expanded by the inner shell
    expect "answers to /dev/full" 1 "" "$full" bash -c '"$@" >/dev/full' _ "${tool[@]}"
    # shellcheck disable=SC2016
    expect "--help to /dev/full" 1 "" "$full" bash -c '"$@" --help >/dev/full' _ "${tool[@]}"

    # A reader that stops early ends the tool quietly: killed by SIGPIPE as
    # any filter is, or, where SIGPIPE is ignored, with status 1.
    seq 1 200000 >"$work/many"
    local statuses
    statuses="$("${tool[@]}" "$work/many" 2>"$work/err" | head -n 1 >"$work/out"; echo "${PIPESTATUS[0]}")"
    [[ "$statuses" == 141 && "$(cat "$work/out")" == "$common" && ! -s "$work/err" ]] ||
        fail_later "closed pipe: status $statuses, output '$(cat "$work/out")', error '$(cat "$work/err")'"
    statuses="$(trap '' PIPE; "${tool[@]}" "$work/many" 2>"$work/err" | head -n 1 >/dev/null; echo "${PIPESTATUS[0]}")"
    [[ "$statuses" == 1 && ! -s "$work/err" ]] ||
        fail_later "closed pipe, SIGPIPE ignored: status $statuses, error '$(cat "$work/err")'"
    # Endless input: only the failed write can end the tool, at once; the
    # time limit only keeps a tool that goes on from hanging the test.
    statuses="$(trap '' PIPE; yes 2000 2>/dev/null | timeout -s KILL 30 "${tool[@]}" 2>"$work/err" | head -n 1 >/dev/null; echo "${PIPESTATUS[1]}")"
    [[ "$statuses" == 1 && ! -s "$work/err" ]] ||
        fail_later "endless input, SIGPIPE ignored: status $statuses, error '$(cat "$work/err")'"
}

# Four answers, coloured and plain; an error answer has no colour of its own.
coloured=$'blue\t\e[34m你录入的年份是闰年！\e[0m\nred\t\e[31m你录入的年份不是闰年！\e[0m\nred\t\e[31m不能录入整数外的字符！\e[0m\nerror\t\'   \' is not a valid floating point value'
plain=$'blue\t你录入的年份是闰年！\nred\t你录入的年份不是闰年！\nred\t不能录入整数外的字符！\nerror\t\'   \' is not a valid floating point value'
colour_in_a_pipe() {
    printf '2000\n1900\nx y\n   \n' >"$work/stdin"
    expect "never colour in a pipe" 0 "$plain" "" "${tool[@]}"
    expect "--color=always in a pipe" 0 "$coloured" "" "${tool[@]}" --color=always
    expect "--color alone" 0 "$coloured" "" "${tool[@]}" --color
    expect "--color=always outweighs NO_COLOR" 0 "$coloured" "" env NO_COLOR=1 "${tool[@]}" --color=always
}

colour_on_a_terminal() {
    printf '2000\n1900\nx y\n   \n' >"$work/stdin"
    # On a real terminal, which script(1) gives the tool; the terminal turns
    # each LF into CR LF on the way out.
    on_terminal() {
        script -qec "$(printf '%q ' "$@") <$(printf '%q' "$work/stdin")" /dev/null </dev/null |
            tr -d '\r'
    }
    [[ "$(on_terminal env -u NO_COLOR TERM=xterm "${tool[@]}")" == "$coloured" ]] ||
        fail_later "no colour on a terminal"
    [[ "$(on_terminal env NO_COLOR= TERM=xterm "${tool[@]}")" == "$coloured" ]] ||
        fail_later "an empty NO_COLOR turned colour off on a terminal"
    [[ "$(on_terminal env NO_COLOR=1 TERM=xterm "${tool[@]}")" == "$plain" ]] ||
        fail_later "NO_COLOR did not turn colour off on a terminal"
    [[ "$(on_terminal env -u NO_COLOR TERM=dumb "${tool[@]}")" == "$plain" ]] ||
        fail_later "colour on a dumb terminal"
    [[ "$(on_terminal env -u NO_COLOR TERM=xterm "${tool[@]}" --color=never)" == "$plain" ]] ||
        fail_later "colour on a terminal despite --color=never"
}

huge_lines() {
    # Read through a pipe, a little at a time, and answered whole.
    local size=$((20 << 20))
    { head -c "$size" /dev/zero | tr '\0' '0'; printf '2000\n'; head -c "$size" /dev/zero | tr '\0' '9'; printf '\n1900\n'; } |
        "${tool[@]}" >"$work/out"
    local lines
    mapfile -t lines <"$work/out"
    [[ "${#lines[@]}" == 3 && "${lines[0]}" == "$leap" && "${lines[2]}" == "$common" ]] ||
        fail_later "huge lines: ${#lines[@]} answers, first '${lines[0]:0:60}'"
    local opening=$'error\t\'' closing="' is not a valid floating point value"
    [[ "${#lines[1]}" == $((${#opening} + size + ${#closing})) &&
        "${lines[1]:0:${#opening}+1}" == "${opening}9" &&
        "${lines[1]: -${#closing}-1}" == "9$closing" ]] ||
        fail_later "huge lines: the error answer does not repeat the entry whole"
    # On a terminal the same entry is shown shortened, after one pass over it.
    head -c "$size" /dev/zero | tr '\0' '9' >"$work/huge"
    local shown
    shown="$(script -qec "$(printf '%q ' "${tool[@]}" "$work/huge")" /dev/null </dev/null | tr -d '\r')"
    [[ "$shown" == "${opening}999"*"…"*"999$closing" && "${#shown}" -lt 1100 ]] ||
        fail_later "huge lines: on a terminal the error answer is not shortened: '${shown:0:60}'"
}

one_by_one() {
    # A co-process must answer each line before the next is written; the
    # read's timeout only keeps a broken tool from hanging the test.
    coproc answering { "${tool[@]}"; }
    local year answer
    for year in 2000 1900 2000; do
        echo "$year" >&"${answering[1]}"
        if ! read -r -t 20 answer <&"${answering[0]}"; then
            fail_later "no answer to $year before the next line"
            break
        fi
        [[ "$answer" == "$([[ $year == 2000 ]] && echo "$leap" || echo "$common")" ]] ||
            fail_later "answer to $year: $answer"
    done
    local to_tool="${answering[1]}"
    exec {to_tool}>&-
    # shellcheck disable=SC2154 # set by coproc
    wait "$answering_PID"
}

: >"$work/stdin"
answers_byte_for_byte
options
colour_in_a_pipe
# The system's own messages, signals, devices and terminals: these hold where
# the tool runs natively, not through a runner such as Wine.
if ((${#tool[@]} == 1)); then
    files_in_order
    write_errors
    colour_on_a_terminal
    huge_lines
    one_by_one
fi

end_if_failed "zelqua-query console"
echo "zelqua-query console: all cases pass"
