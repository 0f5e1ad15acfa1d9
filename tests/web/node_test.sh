#!/usr/bin/env bash
# Runs one of the web page's test files with node's test runner, in Debian's
# Chromium, driven by the npm modules in ZELQUA_WEB_MODULES; skips, saying
# which, when Chromium or a module is missing.
#
#   node_test.sh NODE TEST_FILE MODULE...
set -euo pipefail
# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
node="$1" test_file="$2"
shift 2
[[ -x /usr/bin/chromium ]] || skip "Chromium (/usr/bin/chromium) is not installed"
for module in "$@"; do
    [[ -d "$ZELQUA_WEB_MODULES/$module" ]] ||
        skip "the npm module $module is not installed in $ZELQUA_WEB_MODULES (npm ci --prefix web)"
done
exec "$node" --test "$test_file"
