#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_tree "$ZELQUA_BUILD/test"
ctest --test-dir "$ZELQUA_BUILD/test" --output-on-failure --parallel "$(nproc)"
