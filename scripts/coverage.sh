#!/usr/bin/env bash
# Prints the line and branch coverage that the fast suites give the query, the
# console tool, the form's rules and the text conversion, file by file:
#
#   bash scripts/coverage.sh            the table
#   bash scripts/coverage.sh --html     the table, and each file's lines marked
#                                       in build/coverage/html/index.html
#
# The counts start from nothing on each run. A branch that no program can
# take is marked in the source for gcovr, with its reason beside the mark;
# those that only an exception's unwinding takes are left out here.
set -euo pipefail
# shellcheck source=common.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing --no-install-recommends -- cmake g++ make python3 libgtest-dev gcovr

tree="$ZELQUA_BUILD/coverage"
cd "$ZELQUA_ROOT"
cmake --preset coverage >/dev/null
cmake --build --preset coverage --parallel "$(nproc)" >/dev/null
find "$tree" -name '*.gcda' -delete
ctest --preset coverage --parallel "$(nproc)"

report=(gcovr --root "$ZELQUA_ROOT" --object-directory "$tree"
    "$tree/query" "$tree/console" "$tree/form" "$tree/text" "$tree/tests"
    --filter 'query/' --filter 'console/' --filter 'form/' --filter 'text/'
    --exclude-throw-branches --exclude-unreachable-branches --sort-uncovered)
if [[ "${1:-}" == --html ]]; then
    mkdir -p "$tree/html"
    report+=(--html-details "$tree/html/index.html")
fi
"${report[@]}"
"${report[@]}" --branches
