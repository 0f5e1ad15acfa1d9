#!/usr/bin/env bash
# Times the console tool built for aarch64, run under qemu-user, against the
# tool built for this machine, on the same file of random years, in
# interleaved runs; prints the lines per second of each and their ratio.
# Usage: bench/console_emulated.sh [NATIVE_BUILD] [AARCH64_BUILD] [LINES] [RUNS]
set -euo pipefail
native="$(realpath "${1:-build/test}/console/zelqua-query")"
aarch64="$(realpath "${2:-build/aarch64}/console/zelqua-query")"
lines="${3:-2000000}"
runs="${4:-5}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
years="$work/years"
# The same years on every run of the script.
shuf -r -i 1-2147483647 -n "$lines" --random-source=<(yes) >"$years"

labels=("x86_64, native" "aarch64, under qemu-aarch64")
run_tool() {
    case "$1" in
        0) "$native" <"$years" >"$work/out-0" ;;
        1) qemu-aarch64 -L /usr/aarch64-linux-gnu "$aarch64" <"$years" >"$work/out-1" ;;
    esac
}

calc() {
    awk "BEGIN { print $1 }"
}

median() {
    tr ' ' '\n' | grep . | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# Wall-clock and processor time (user and system) of each run: on a machine
# busy with other work the wait for a processor swells the first, hardly the
# second.
declare -A seconds processor
TIMEFORMAT='%3R %3U %3S'
for ((run = 0; run < runs; run++)); do
    for ((k = 0; k < 2; k++)); do
        i=$(((k + run) % 2))
        { time run_tool "$i"; } 2>"$work/time"
        read -r real user system <"$work/time"
        seconds[$i]+="$real "
        processor[$i]+="$(calc "$user + $system") "
    done
done
cmp -s "$work/out-0" "$work/out-1" || { echo "the two tools answered differently" >&2; exit 1; }

echo "$lines lines of random years, from a file to a file, median of $runs interleaved runs:"
printf '%-30s %8s %12s %11s %14s\n' tool seconds lines/s "processor s" "lines/proc. s"
for i in 0 1; do
    wall[i]="$(median <<<"${seconds[$i]}")"
    cpu[i]="$(median <<<"${processor[$i]}")"
    printf '%-30s %8.3f %12.4g %11.3f %14.4g\n' "${labels[$i]}" "${wall[$i]}" \
        "$(calc "$lines / ${wall[$i]}")" "${cpu[$i]}" "$(calc "$lines / ${cpu[$i]}")"
done
printf '\nnative / under qemu-aarch64, lines per second: %.2fx   (for information)\n' \
    "$(calc "${wall[1]} / ${wall[0]}")"
printf 'the same in processor time:                    %.2fx\n' "$(calc "${cpu[1]} / ${cpu[0]}")"
