#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: the
# whole suite, the suite again under the sanitizers, and a minute of fuzzing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The four-billion-year sweep would take far too long under the sanitizers;
# the normal tree runs it. The suppressions name only leaks inside system
# libraries that the window loads.
test_sanitized_tree() {
    local dir="$ZELQUA_BUILD/test-asan"
    build_tree "$dir" -DZELQUA_SANITIZE=ON -DZELQUA_BUILD_BENCH=OFF
    LSAN_OPTIONS="suppressions=$ZELQUA_ROOT/tests/lsan.supp" \
        ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" -LE exhaustive
}

# libFuzzer comes with clang, so the fuzz target has a clang tree of its own
# that builds nothing else.
test_fuzz_tree() {
    local dir="$ZELQUA_BUILD/test-fuzz"
    build_tree "$dir" -DCMAKE_CXX_COMPILER=clang++ -DZELQUA_FUZZ=ON \
        -DZELQUA_BUILD_UI=OFF -DZELQUA_BUILD_TESTS=OFF -DZELQUA_BUILD_BENCH=OFF
    ctest --test-dir "$dir" --output-on-failure
}

install_missing_packages
build_tree "$ZELQUA_BUILD/test"
ctest --test-dir "$ZELQUA_BUILD/test" --output-on-failure --parallel "$(nproc)"
test_sanitized_tree
test_fuzz_tree
