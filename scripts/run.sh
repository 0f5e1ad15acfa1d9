#!/usr/bin/env bash
# Installs what is missing, builds, and shows the year query at work.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_tree "$ZELQUA_BUILD/run" -DZELQUA_BUILD_TESTS=OFF -DZELQUA_BUILD_BENCH=OFF

echo "Each line below is an entry, then the answer: colour, then the message."
for entry in 2000 1900 -1 3200 0 abc 2147483648 -; do
    printf '%-12s ' "$entry"
    printf '%s\n' "$entry" | "$ZELQUA_BUILD/run/query/zelqua-query"
done
