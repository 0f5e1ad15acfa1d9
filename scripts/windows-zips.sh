#!/usr/bin/env bash
# Cross-builds the Windows programs, 64- and 32-bit, and packs each build into
# a zip: build/package/zelqua-1.1-win64.zip and zelqua-1.1-win32.zip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
for target in win64:x86_64 win32:i686; do
    dir="$ZELQUA_BUILD/${target%%:*}"
    build_tree "$dir" --toolchain "$ZELQUA_ROOT/cmake/toolchains/mingw-w64-${target#*:}.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DZELQUA_BUILD_TESTS=OFF
    cpack --config "$dir/CPackConfig.cmake" -B "$ZELQUA_BUILD/package"
done
rm -rf "$ZELQUA_BUILD/package/_CPack_Packages"
