#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the
# whole suite, the suite again under the sanitizers, a minute of fuzzing, the
# Windows build's tests under Wine, and the query's and console tool's tests
# on aarch64, s390x and WebAssembly under their emulators, and the normal
# tree again on Debian 13, in a root of its own. Each tree on this machine is
# a preset of CMakePresets.json, built under build/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# test_presets NAME...: builds each tree in turn and runs its tests.
test_presets() {
    local name
    for name in "$@"; do
        build_preset "$name"
        (cd "$ZELQUA_ROOT" && ctest --preset "$name" --parallel "$(nproc)")
    done
}

# in_background DESCRIPTION COMMAND...: runs the command beside what follows,
# its output held back until finish_background prints it.
background_pids=()
background_logs=()
in_background() {
    local log
    log="$(mktemp)"
    "${@:2}" >"$log" 2>&1 &
    background_pids+=("$!")
    background_logs+=("$log")
    echo "In the background: $1"
}

# finish_background: waits for the background commands, prints their output
# in order, and fails if any of them failed. It also runs on the way out
# after a failure here, so that their output is not lost.
finish_background() {
    local i status=0
    for i in "${!background_pids[@]}"; do
        wait "${background_pids[$i]}" || status=1
        cat "${background_logs[$i]}"
        rm -f "${background_logs[$i]}"
    done
    background_pids=()
    background_logs=()
    return "$status"
}
trap finish_background EXIT

# install_web_modules: what the web page's tests drive Chromium with, pinned
# by web/package-lock.json and installed into web/node_modules.
install_web_modules() {
    if ! command -v npm >/dev/null; then
        install_missing --no-install-recommends -- npm
    fi
    npm ci --prefix "$ZELQUA_ROOT/web" --no-audit --no-fund
}

install_host_test_packages
install_web_modules
# The Debian 13 root is made, or brought up to date, while the trees build
# here: most of that time goes into downloading and unpacking.
in_background "the Debian 13 root's packages" bash "$ZELQUA_ROOT/scripts/debian13.sh" prepare
test_presets test
# The sanitizers' preset leaves out the four-billion-year sweep, which would
# take far too long under them, and the window-manager runs, which check what
# the window managers and compositors do with the window: the sanitizers do
# not change that (and under them Qt's Wayland client shows its own leaks at
# exit). Its suppressions name only leaks inside system libraries that the
# window loads.
test_presets test-asan
# Two lanes, one for each core. In the background the Windows trees (Debian's
# wine64 runs only 64-bit programs, so the 32-bit tree's one test reads its
# executables without running them), then WebAssembly under node; here the
# fuzzers' minute, then aarch64 and s390x under qemu.
in_background "the win32, win64 and wasm trees" test_presets win32 win64 wasm
# libFuzzer comes with clang, so the fuzz targets have a clang tree of their
# own that builds nothing else.
test_presets fuzz aarch64 s390x
finish_background
# Last, with both cores to itself: the normal tree built and tested again on
# Debian 13.
bash "$ZELQUA_ROOT/scripts/debian13.sh" test
