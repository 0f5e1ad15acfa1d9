#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the
# whole suite, the suite again under the sanitizers, a minute of fuzzing, and
# the Windows build's tests under Wine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The four-billion-year sweep would take far too long under the sanitizers,
# and the window-manager runs check what the window managers and compositors
# do with the window, which the sanitizers do not change (and under them
# Qt's Wayland client shows its own leaks at exit): the normal tree runs
# both. The suppressions name only leaks inside system libraries that the
# window loads.
test_sanitized_tree() {
    local dir="$ZELQUA_BUILD/test-asan"
    build_tree "$dir" -DZELQUA_SANITIZE=ON -DZELQUA_BUILD_BENCH=OFF
    LSAN_OPTIONS="suppressions=$ZELQUA_ROOT/tests/lsan.supp" \
        ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" -LE "exhaustive|wm"
}

# libFuzzer comes with clang, so the fuzz target has a clang tree of its own
# that builds nothing else.
test_fuzz_tree() {
    local dir="$ZELQUA_BUILD/test-fuzz"
    build_tree "$dir" -DCMAKE_CXX_COMPILER=clang++ -DZELQUA_FUZZ=ON \
        -DZELQUA_BUILD_UI=OFF -DZELQUA_BUILD_TESTS=OFF -DZELQUA_BUILD_BENCH=OFF
    ctest --test-dir "$dir" --output-on-failure
}

# test_windows_tree NAME PROCESSOR: a Windows tree cross-built with MinGW-w64.
# Debian's wine64 runs only 64-bit programs, so the 32-bit tree's one test
# reads its executables without running them.
test_windows_tree() {
    local dir="$ZELQUA_BUILD/test-$1"
    build_tree "$dir" --toolchain "$ZELQUA_ROOT/cmake/toolchains/mingw-w64-$2.cmake"
    ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
}

test_windows_trees() {
    test_windows_tree win32 i686
    test_windows_tree win64 x86_64
}

install_host_test_packages
build_tree "$ZELQUA_BUILD/test"
ctest --test-dir "$ZELQUA_BUILD/test" --output-on-failure --parallel "$(nproc)"
test_sanitized_tree
# The fuzzer keeps one core busy for its minute; the Windows trees take the
# other, their output held back until the fuzzing is done.
windows_log="$(mktemp)"
trap 'rm -f "$windows_log"' EXIT
test_windows_trees >"$windows_log" 2>&1 &
windows_pid=$!
test_fuzz_tree
windows_status=0
wait "$windows_pid" || windows_status=$?
cat "$windows_log"
exit "$windows_status"
