#!/usr/bin/env bash
# Compares zelqua's start-up with a bare Qt window: time from exec to the first
# paint and peak memory, on the display at hand or on a virtual one. The bare
# window's label in the Ming face runs alongside, to show the face's own share.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-build/test}"
runs="${2:-61}"

if [[ -z "${DISPLAY:-}" ]]; then
    # shellcheck source=../tests/lib/xvfb.sh source-path=SCRIPTDIR
    source "$(dirname "${BASH_SOURCE[0]}")/../tests/lib/xvfb.sh"
    trap stop_xvfb_session EXIT
    start_virtual_display 1280x1024
fi
"$build/bench/startup_bench" "$runs" "$build/bench/zelqua_startup_probe" \
    "$build/bench/bare_window_probe" "$build/bench/ming_label_probe"
