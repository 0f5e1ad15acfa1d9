#!/usr/bin/env bash
# The test command: installs what is missing, builds trees of
# CMakePresets.json under build/ and runs their tests through CTest, and the
# normal tree again on Debian 13 in a root of its own (scripts/debian13.sh).
#
#   bash scripts/test.sh              every tree, as CI runs it
#   bash scripts/test.sh quick        the fast suites alone
#   bash scripts/test.sh test wasm    some trees: test presets, or debian13
#
# However it ends, it prints a table of the trees it ran: their tests passed,
# failed and skipped, and their minutes, then the total. When a tree fails,
# the trees still running beside it are stopped: their processes, what they
# mounted and their Wine servers.
set -euo pipefail
# shellcheck source=common.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=chroot.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/chroot.sh"

# The lanes, each a list of trees built and tested one after another.
# First, alone with every core: the fast suites (half a minute, so that a
# broken core stops the run early), the whole suite, and the suite under the
# sanitizers, which leaves out the four-billion-year sweep and the
# window-manager runs (the sanitizers do not change what window managers do
# with the window). Then two lanes side by side, each building and testing
# with every core: their trees build in a minute or two, and much of their
# tests' time goes to waiting on Wine, Chromium and the emulators, so each
# lane fills the other's gaps. In one, the fuzzers' minute (libFuzzer comes
# with clang, so they have a clang tree of their own), then aarch64 and s390x
# under qemu; in the other, the Windows trees under Wine (the 32-bit one in a
# Debian 13 root of its own, whose Wine runs 32-bit programs: see
# scripts/debian13.sh), then WebAssembly under node and Chromium. Last, alone
# again, the normal tree on Debian 13. Both roots are made or brought up to
# date from the start, beside the rest: most of that time goes into
# downloading and unpacking. A test preset that no lane names runs at the end
# of the first lane.
first_lane=(quick test test-asan)
emulator_lane=(fuzz aarch64 s390x)
windows_lane=(win32 win64 wasm)
last_lane=(debian13)

results="$ZELQUA_BUILD/test-results"
# Every process that the lanes start carries this mark, however it detaches.
ZELQUA_TEST_RUN="$$-$(date +%s%N)"
export ZELQUA_TEST_RUN

# test_presets: prints the test presets that CMakePresets.json offers.
test_presets() {
    (cd "$ZELQUA_ROOT" && cmake --list-presets=test) | sed -n 's/^ *"\([^"]*\)".*/\1/p'
}

# choose_trees NAME...: leaves in `chosen` the trees to run, all without
# names; fails on a name that is not a tree.
choose_trees() {
    local offered name
    mapfile -t offered < <(test_presets)
    offered+=(debian13)
    if (($# == 0)); then
        chosen=("${offered[@]}")
        return 0
    fi
    for name in "$@"; do
        if [[ " ${offered[*]} " != *" $name "* ]]; then
            echo "no tree named $name; the trees: ${offered[*]}" >&2
            exit 2
        fi
    done
    chosen=("$@")
}

# chosen_of TREE...: prints those of the trees that were chosen, in order.
chosen_of() {
    local tree
    for tree in "$@"; do
        if [[ " ${chosen[*]} " == *" $tree "* ]]; then
            echo "$tree"
        fi
    done
}

# record TREE STATE: notes when a tree reached a state (running, passed,
# failed, build failed); the first note is its start.
record() {
    echo "$(date +%s) $2" >>"$results/$1.state"
}

# junit_of TREE: where CTest writes the tree's results.
junit_of() {
    if [[ "$1" == debian13 ]]; then
        echo "$ZELQUA_BUILD/debian13/root/build/test/ctest-junit.xml"
    elif [[ "$1" == win32 ]]; then
        echo "$ZELQUA_BUILD/debian13-win32/root/build/win32/ctest-junit.xml"
    else
        echo "$results/$1.xml"
    fi
}

# test_tree TREE: builds the tree and runs its tests.
test_tree() {
    local tree="$1" junit
    junit="$(junit_of "$tree")"
    rm -f "$junit"
    record "$tree" running
    if [[ "$tree" != debian13 && "$tree" != win32 ]] && ! build_preset "$tree"; then
        record "$tree" "build failed"
        return 1
    fi
    if run_tests "$tree" "$junit"; then
        record "$tree" passed
    else
        record "$tree" failed
        return 1
    fi
}

# run_tests TREE JUNIT: runs the built tree's tests; the runs in a Debian 13
# root build their own trees first.
run_tests() {
    if [[ "$1" == debian13 ]]; then
        bash "$ZELQUA_ROOT/scripts/debian13.sh" test
    elif [[ "$1" == win32 ]]; then
        bash "$ZELQUA_ROOT/scripts/debian13.sh" test-win32
    else
        (cd "$ZELQUA_ROOT" && ctest --preset "$1" --parallel "$(nproc)" --output-junit "$2")
    fi
}

# test_trees TREE...: one tree after another, stopping at the first that fails.
test_trees() {
    local tree
    for tree in "$@"; do
        test_tree "$tree" || return 1
    done
}

# Lanes run in process groups of their own, so that each can be stopped whole.
lane_pids=()
lane_logs=()
lane_names=()
# start_lane NAME LOG|- COMMAND...: runs the command as a lane; its output goes
# to LOG, to be printed when the lane ends, or with - straight out.
start_lane() {
    local name="$1" log="$2"
    shift 2
    set -m
    if [[ "$log" == - ]]; then
        "$@" </dev/null &
    else
        "$@" </dev/null >"$log" 2>&1 &
    fi
    set +m
    lane_pids+=("$!")
    lane_logs+=("$log")
    lane_names+=("$name")
}

# finish_lane INDEX STATUS: forgets the ended lane after printing its output
# and, if it failed, its name.
finish_lane() {
    if [[ "${lane_logs[$1]}" != - ]]; then
        cat "${lane_logs[$1]}"
        rm -f "${lane_logs[$1]}"
    fi
    if (($2 != 0)); then
        echo "Failed: ${lane_names[$1]} (exit status $2)"
    fi
    unset "lane_pids[$1]" "lane_logs[$1]" "lane_names[$1]"
}

# await_lanes PID...: waits until these lanes have ended, and fails as soon
# as any lane (these or another still running) fails.
await_lanes() {
    local pid ended status i waiting
    while true; do
        waiting=0
        for pid in "$@"; do
            [[ " ${lane_pids[*]} " == *" $pid "* ]] && waiting=1
        done
        ((waiting)) || return 0
        status=0
        wait -n -p ended "${lane_pids[@]}" || status=$?
        for i in "${!lane_pids[@]}"; do
            [[ "${lane_pids[$i]}" == "$ended" ]] && finish_lane "$i" "$status"
        done
        ((status == 0)) || return 1
    done
}

# stop_lanes: ends every lane still running with all it started: its process
# groups, whatever carries the run's mark, what runs in its roots, and its
# Wine servers; then unmounts what the lanes mounted in their trees.
stop_lanes() {
    local pid i dir left
    for pid in "${lane_pids[@]}"; do
        kill -TERM -- "-$pid" 2>/dev/null || true
    done
    stop_wine_servers
    for i in {1..50}; do
        mapfile -t left < <(marked_processes)
        ((${#left[@]} == 0)) && break
        kill -TERM "${left[@]}" 2>/dev/null || true
        sleep 0.2
    done
    mapfile -t left < <(marked_processes)
    ((${#left[@]} == 0)) || kill -KILL "${left[@]}" 2>/dev/null || true
    for i in "${!lane_pids[@]}"; do
        wait "${lane_pids[$i]}" 2>/dev/null || true
        echo "Stopped: ${lane_names[$i]}"
        finish_lane "$i" 0
    done
    # The trees of this run only: another run of this clone may be using the
    # Debian 13 root.
    for dir in "${chosen[@]/#/$ZELQUA_BUILD/}" ${chosen_win32:+"$ZELQUA_BUILD/debian13-win32"}; do
        stop_processes_under "$dir"
        unmount_under "$dir"
    done
}

# marked_processes: prints the ids of the processes that carry this run's
# mark, but for this shell and the one asking; the search itself is unmarked.
marked_processes() {
    local environs pid
    environs="$(env -u ZELQUA_TEST_RUN grep -lzxF "ZELQUA_TEST_RUN=$ZELQUA_TEST_RUN" \
        /proc/[0-9]*/environ 2>/dev/null)" || true
    for pid in $environs; do
        pid="${pid#/proc/}" pid="${pid%/environ}"
        [[ "$pid" == "$$" || "$pid" == "$BASHPID" ]] || echo "$pid"
    done
}

# stop_wine_servers: ends the Wine servers of the prefixes that the lanes'
# programs used, each through its own prefix.
stop_wine_servers() {
    local pid prefix
    for pid in $(marked_processes); do
        [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == wineserver ]] || continue
        prefix="$(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | sed -n 's/^WINEPREFIX=//p')"
        WINEPREFIX="${prefix:-$HOME/.wine}" timeout 10 wineserver -k 2>/dev/null || true
    done
}

# tree_counts TREE: prints the tree's tests passed, failed and skipped, as
# CTest wrote them, or nothing where it wrote none.
tree_counts() {
    local junit
    junit="$(junit_of "$1")"
    [[ -f "$junit" ]] || return 0
    python3 - "$junit" <<'EOF'
import sys
import xml.etree.ElementTree as ElementTree

suite = ElementTree.parse(sys.argv[1]).getroot()
count = lambda name: int(suite.get(name, "0"))
skipped = count("skipped") + count("disabled")
print(count("tests") - count("failures") - skipped, count("failures"), skipped)
EOF
}

# print_table: each chosen tree, its tests and minutes, and last the total:
# a plain "N passed, N failed" only when every tree ran its tests.
print_table() {
    local tree state started ended minutes counts passed failed skipped
    local total_passed=0 total_failed=0 untested=()
    echo
    printf '%-10s %7s %7s %8s %8s  %s\n' tree passed failed skipped minutes result
    for tree in "${chosen[@]}"; do
        state="not run" minutes=- counts=""
        if [[ -f "$results/$tree.state" ]]; then
            read -r started _ <"$results/$tree.state"
            read -r ended state < <(tail -n 1 "$results/$tree.state")
            [[ "$state" == running ]] && state=stopped ended="$(date +%s)"
            minutes="$(awk -v s="$((ended - started))" 'BEGIN { printf "%.1f", s / 60 }')"
            counts="$(tree_counts "$tree")"
        fi
        passed=- failed=- skipped=-
        if [[ -n "$counts" ]]; then
            read -r passed failed skipped <<<"$counts"
            total_passed=$((total_passed + passed)) total_failed=$((total_failed + failed))
        else
            untested+=("$tree ($state)")
        fi
        printf '%-10s %7s %7s %8s %8s  %s\n' "$tree" "$passed" "$failed" "$skipped" "$minutes" "$state"
    done
    if ((${#untested[@]} == 0)); then
        echo "$total_passed passed, $total_failed failed"
    else
        local IFS=,
        echo "The test command failed; trees without tests run:${untested[*]/#/ }; in the others $total_passed passed, $total_failed failed"
    fi
}

# finish: on every way out, stops what still runs and prints the table.
finish() {
    local status=$?
    trap - EXIT INT TERM
    stop_lanes
    ((${#chosen[@]} == 0)) || print_table
    exit "$status"
}

chosen=()
chosen_win32=""
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
install_host_test_packages
choose_trees "$@"
rm -rf "$results"
mkdir -p "$results"
if [[ -n "$(chosen_of wasm)" ]]; then
    # Any npm will do, Debian's or one that came with another Node.js.
    if ! command -v npm >/dev/null; then
        install_missing --no-install-recommends -- npm
    fi
    # What the web page's tests drive Chromium with, pinned by
    # web/package-lock.json.
    npm ci --prefix "$ZELQUA_ROOT/web" --no-audit --no-fund
fi
if [[ -n "$(chosen_of debian13)" ]]; then
    start_lane "the Debian 13 root's packages" "$(mktemp)" bash "$ZELQUA_ROOT/scripts/debian13.sh" prepare
fi
chosen_win32="$(chosen_of win32)"
if [[ -n "$chosen_win32" ]]; then
    start_lane "the 32-bit Windows root's packages" "$(mktemp)" bash "$ZELQUA_ROOT/scripts/debian13.sh" prepare-win32
fi
mapfile -t unplaced < <(printf '%s\n' "${chosen[@]}" |
    grep -vxF -f <(printf '%s\n' "${first_lane[@]}" "${emulator_lane[@]}" "${windows_lane[@]}" "${last_lane[@]}") || true)
mapfile -t lane < <(chosen_of "${first_lane[@]}")
lane+=("${unplaced[@]}")
if ((${#lane[@]} > 0)); then
    start_lane "${lane[*]}" - test_trees "${lane[@]}"
    await_lanes "$!"
fi
side_by_side=()
mapfile -t lane < <(chosen_of "${emulator_lane[@]}")
if ((${#lane[@]} > 0)); then
    start_lane "${lane[*]}" - test_trees "${lane[@]}"
    side_by_side+=("$!")
fi
mapfile -t lane < <(chosen_of "${windows_lane[@]}")
if ((${#lane[@]} > 0)); then
    echo "In the background, their output held back until they end: ${lane[*]}"
    start_lane "${lane[*]}" "$(mktemp)" test_trees "${lane[@]}"
    side_by_side+=("$!")
fi
await_lanes "${side_by_side[@]}"
mapfile -t lane < <(chosen_of "${last_lane[@]}")
if ((${#lane[@]} > 0)); then
    start_lane "${lane[*]}" - test_trees "${lane[@]}"
fi
await_lanes "${lane_pids[@]}"
