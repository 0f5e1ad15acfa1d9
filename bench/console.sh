#!/usr/bin/env bash
# Compares the console tool with an awk script that applies only the plain
# Gregorian rule, and with `wc -l`, on the same file of random years: from a
# file, to a file and through pipes, in interleaved runs so that every command
# meets the same machine. Then measures the tool's peak memory for a single
# huge line against the line's size.
# Usage: bench/console.sh [BUILD_DIR] [LINES] [RUNS]
set -euo pipefail
build="${1:-build/test}"
lines="${2:-10000000}"
runs="${3:-5}"
tool="$(realpath "$build/console/zelqua-query")"
huge_size=$((64 << 20))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
years="$work/years"

awk -v n="$lines" 'BEGIN {
    srand(1)
    for (i = 0; i < n; i++) {
        y = int(rand() * 4294967294) - 2147483647
        printf "%d\n", (y >= 0 ? y + 1 : y)
    }
}' >"$years"

gregorian_awk() {
    awk '{ print (($1 % 4 == 0 && $1 % 100 != 0) || $1 % 400 == 0) ? "blue" : "red" }'
}

commands=(
    "zelqua-query < f > /dev/null"
    "zelqua-query < f > out"
    "cat f | zelqua-query | cat > /dev/null"
    "cat f | awk (Gregorian rule) | cat > /dev/null"
    "wc -l < f"
)

# The cats are the point: they put the filters between two pipes.
# shellcheck disable=SC2002
run_command() {
    case "$1" in
        0) "$tool" <"$years" >/dev/null ;;
        1) "$tool" <"$years" >"$work/out" ;;
        2) cat "$years" | "$tool" | cat >/dev/null ;;
        3) cat "$years" | gregorian_awk | cat >/dev/null ;;
        4) wc -l <"$years" >/dev/null ;;
    esac
}

# calc EXPRESSION: prints the value of an arithmetic expression.
calc() {
    awk "BEGIN { print $1 }"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# The wall-clock time of each command and its processor time, user and system
# time of every process in it: on a machine busy with other work the wait for
# a processor swells the first, hardly the second.
declare -A seconds processor
TIMEFORMAT='%3R %3U %3S'
exec {stderr}>&2
for ((run = 0; run < runs; run++)); do
    # Each run starts with a different command, so no command always follows
    # the same neighbour.
    for ((k = 0; k < ${#commands[@]}; k++)); do
        i=$(((k + run) % ${#commands[@]}))
        { time run_command "$i" 2>&"$stderr"; } 2>"$work/time"
        read -r real user system <"$work/time"
        seconds[$i]+="$real "
        processor[$i]+="$(calc "$user + $system") "
    done
done

median_of() {
    tr ' ' '\n' <<<"$1" | grep . | median
}

echo "$lines lines of random years, median of $runs interleaved runs:"
printf '%-48s %8s %10s %7s %11s %7s\n' command seconds lines/s ratio "processor s" ratio
base="$(median_of "${seconds[0]}")"
processor_base="$(median_of "${processor[0]}")"
declare -a medians processor_medians
for ((i = 0; i < ${#commands[@]}; i++)); do
    medians[i]="$(median_of "${seconds[$i]}")"
    processor_medians[i]="$(median_of "${processor[$i]}")"
    printf '%-48s %8.3f %10.3g %7.2f %11.3f %7.2f\n' "${commands[$i]}" "${medians[$i]}" \
        "$(calc "$lines / ${medians[$i]}")" "$(calc "${medians[$i]} / $base")" \
        "${processor_medians[$i]}" "$(calc "${processor_medians[$i]} / $processor_base")"
done
printf '\nawk through pipes / zelqua-query through pipes: %.2fx faster   (goal: >= 10)\n' \
    "$(calc "${medians[3]} / ${medians[2]}")"
printf 'the same in processor time of the whole pipeline:  %.2fx less\n' \
    "$(calc "${processor_medians[3]} / ${processor_medians[2]}")"

# One line of 64 MiB, twice: a year behind leading zeros, which the query
# reads to its end, and digits past any number, whose answer repeats the line.
{ head -c $((huge_size - 4)) /dev/zero | tr '\0' '0'; printf '2000\n'; } >"$work/huge-year"
{ head -c "$huge_size" /dev/zero | tr '\0' '9'; printf '\n'; } >"$work/huge-error"
peak_kib() {
    /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null
    cat "$work/peak"
}
echo
echo "Peak memory for one line of $((huge_size >> 20)) MiB, median of $runs runs:"
for entry in huge-year huge-error; do
    peaks=()
    for ((run = 0; run < runs; run++)); do
        peaks+=("$(peak_kib "$tool" <"$work/$entry")")
        # shellcheck disable=SC2002 # read from a pipe, not from the file
        peaks+=("$(cat "$work/$entry" | peak_kib "$tool")")
    done
    peak="$(printf '%s\n' "${peaks[@]}" | median)"
    printf '%-12s from a file and a pipe: %6.1f MiB, %.3fx the line   (goal: <= 1.25)\n' \
        "$entry" "$(calc "$peak / 1024")" "$(calc "$peak * 1024 / $huge_size")"
done
