#!/usr/bin/env bash
# What the window takes of Qt's private ABI. Built without the start-up
# tuning, it imports no symbol of Qt's private API and its package depends on
# no particular Qt build. With it, the package depends on the very Qt build
# it was made with (Debian's qt6-base-abi), so that an upgraded Qt cannot
# leave a program behind that breaks at start.
#
#   qt_private_api_test.sh BUILD_DIR ZELQUA PRIVATE_ABI
# PRIVATE_ABI: the dependency that the package states, or "none".
set -euo pipefail
build_dir="$1" zelqua="$2" private_abi="$3"
# shellcheck source=../res/package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../res/package.sh"

private_symbols="$(objdump -T "$zelqua" | grep -F Qt_6_PRIVATE_API || true)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
make_package "$build_dir" "$scratch/package"
depends="$(dpkg-deb --field "$deb" Depends)"

if [[ "$private_abi" == none ]]; then
    [[ -z "$private_symbols" ]] || fail "zelqua imports Qt's private API: $private_symbols"
    [[ "$depends" != *qt6-base-abi* ]] || fail "Depends names a Qt build for no reason: $depends"
    echo "no private Qt symbol imported; Depends: $depends"
else
    [[ -n "$private_symbols" ]] || fail "the tuned window imports no private symbol: is it built in?"
    [[ ", $depends," == *", $private_abi,"* ]] || fail "Depends lacks $private_abi: $depends"
    echo "private Qt symbols imported, and Depends names $private_abi"
fi
