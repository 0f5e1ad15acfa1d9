#!/usr/bin/env bash
# Start-up of zelqua.exe under Wine against a bare Windows dialog built the
# same way: the time from start to the window being mapped on the X display,
# and the peak resident memory, each as the median of ROUNDS runs, and their
# ratios, zelqua over the dialog, from the one run. Goal: 1.10 or below.
# Alongside runs the dialog with one label of the window's Chinese texts in
# "宋体": its ratio shows the share of the Ming face those texts need, and
# zelqua over it what the window costs beyond that face.
# Wine's server is kept running in between, as on a desktop where Wine is in
# use; the prefix and the virtual display are the benchmark's own. Given
# several trees (the 64-bit and the 32-bit one), it measures them in the same
# run, their programs taking turns, and prints the figures of each.
#
#   bash bench/wine_startup.sh [BUILD_DIR... [ROUNDS]]   (default build/win64, 15)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
builds=("$@")
rounds=15
if ((${#builds[@]} > 0)) && [[ "${builds[-1]}" =~ ^[0-9]+$ ]]; then
    rounds="${builds[-1]}"
    unset 'builds[-1]'
fi
((${#builds[@]} > 0)) || builds=("$root/build/win64")
# shellcheck source=../tests/lib/xvfb.sh
source "$root/tests/lib/xvfb.sh"
# shellcheck source=../scripts/wine.sh
source "$root/scripts/wine.sh"

# Each tree's three programs, in the order their figures are read.
programs=()
for build in "${builds[@]}"; do
    zelqua="$build/win/zelqua.exe"
    bare="$build/bench/win/bare_dialog.exe"
    for program in "$zelqua" "$bare"; do
        [[ -f "$program" ]] || fail "$program is missing: build the Windows tree first"
    done
    programs+=("$zelqua" "$bare" "$bare ming")
done

prefix="$xvfb_scratch/wine-prefix"
create_wine_prefix "$prefix"
trap 'remove_wine_prefix "$prefix"; stop_xvfb_session' EXIT
export WINEPREFIX="$prefix"
"$wine_server" -p # persistent until the prefix is removed
start_virtual_display 1280x1024

results="$(python3 -B "$root/bench/wine_map_time.py" "$rounds" "$wine_loader" "${programs[@]}")"
ratio() { awk -v a="$2" -v b="$3" -v c="$4" -v d="$5" -v name="$1" \
    'BEGIN { printf "%-32s %9.3fx %9.3fx\n", name, a / b, c / d }'; }
for i in "${!builds[@]}"; do
    read -r zelqua_ms zelqua_mib _ < <(sed -n "$((3 * i + 1))p" <<<"$results")
    read -r bare_ms bare_mib _ < <(sed -n "$((3 * i + 2))p" <<<"$results")
    read -r ming_ms ming_mib _ < <(sed -n "$((3 * i + 3))p" <<<"$results")
    ((i == 0)) || echo
    printf '%-32s %10s %10s\n' "$(basename "${builds[$i]}"), median of $rounds runs" "to map" "peak RSS"
    printf '%-32s %8s ms %6s MiB\n' "zelqua.exe" "$zelqua_ms" "$zelqua_mib" \
        "bare dialog" "$bare_ms" "$bare_mib" "bare dialog, Ming label" "$ming_ms" "$ming_mib"
    ratio "zelqua / bare dialog" "$zelqua_ms" "$bare_ms" "$zelqua_mib" "$bare_mib"
    ratio "Ming label / bare dialog" "$ming_ms" "$bare_ms" "$ming_mib" "$bare_mib"
    ratio "zelqua / Ming label" "$zelqua_ms" "$ming_ms" "$zelqua_mib" "$ming_mib"
done
echo "goal: zelqua / bare dialog 1.10x or below"
