#!/usr/bin/env bash
# Cross-builds the Windows programs, 64- and 32-bit, and their packages,
# through the trees' `zip` and `msi` targets: build/package/ gets
# zelqua-VERSION-win64.zip and .msi, and zelqua-VERSION-win32.zip and .msi.
# Built for release without tests, in trees of their own (build/release-win64,
# build/release-win32) beside the win64 and win32 presets' test trees.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing --no-install-recommends -- mingw-w64 wixl
mkdir -p "$ZELQUA_BUILD/package"
for target in win64:x86_64 win32:i686; do
    dir="$ZELQUA_BUILD/release-${target%%:*}"
    build_tree "$dir" --toolchain "$ZELQUA_ROOT/cmake/toolchains/mingw-w64-${target#*:}.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DZELQUA_BUILD_TESTS=OFF
    cp "$dir"/package/*.zip "$dir"/package/*.msi "$ZELQUA_BUILD/package/"
done
