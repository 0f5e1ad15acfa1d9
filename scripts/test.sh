#!/usr/bin/env bash
# The test command: installs what is missing, then builds trees of
# CMakePresets.json under build/ and runs their tests through CTest, and the
# normal tree again on Debian 13 in a root of its own (scripts/debian13.sh),
# in lanes that scripts/test_runner.py schedules.
#
#   bash scripts/test.sh              every tree, as CI runs it
#   bash scripts/test.sh quick        the fast suites alone
#   bash scripts/test.sh test wasm    some trees: test presets, or debian13
#
# However it ends, it prints a table of the trees it ran: their tests passed,
# failed and skipped, and their minutes, then the total. Everything the tests
# need is installed, so a skipped test fails its tree. When a tree fails, the
# trees still running beside it are stopped.
set -euo pipefail
# shellcheck source=common.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_host_test_packages
exec python3 -B "$ZELQUA_ROOT/scripts/test_runner.py" "$@"
