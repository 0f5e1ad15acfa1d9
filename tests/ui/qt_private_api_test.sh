#!/usr/bin/env bash
# The window stands on Qt's public API alone: no source outside tests/
# includes a private Qt header or links a private Qt module, the program
# imports no symbol of Qt's private API, and its package depends on no
# particular Qt build (Debian's qt6-base-abi), so that an upgraded Qt cannot
# leave a program behind that breaks at start.
#
#   qt_private_api_test.sh SOURCE_DIR BUILD_DIR ZELQUA
set -euo pipefail
source_dir="$1" build_dir="$2" zelqua="$3"
# shellcheck source=../res/package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../res/package.sh"
need_program objdump dpkg-deb dpkg-shlibdeps

private_uses="$(cd "$source_dir" && grep -rnE --exclude-dir=tests --exclude-dir=build --exclude-dir=.git \
    --include="*.cpp" --include="*.h" --include="*.in" --include=CMakeLists.txt --include="*.cmake" \
    -e '#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z]*/private/|qpa/|[a-z_]*_p\.h)' \
    -e 'Qt6::[A-Za-z]*Private' . || true)"
[[ -z "$private_uses" ]] || fail "Qt's private API outside tests/: $private_uses"

private_symbols="$(objdump -T "$zelqua" | grep -F Qt_6_PRIVATE_API || true)"
[[ -z "$private_symbols" ]] || fail "zelqua imports Qt's private API: $private_symbols"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
make_package "$build_dir" "$scratch/package"
depends="$(dpkg-deb --field "$deb" Depends)"
[[ "$depends" != *qt6-base-abi* ]] || fail "Depends names a Qt build: $depends"
echo "no private Qt header or module outside tests/, no private Qt symbol imported; Depends: $depends"
