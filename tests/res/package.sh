# shellcheck shell=bash
# Sourced by the tests that look at what an installation or the Debian
# package holds.

# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"

# install_build BUILD_DIR [cmake --install options...]: installs the build
# under /usr in a scratch folder, removed when the test ends, whose path is
# left in `root`.
install_build() {
    local build_dir="$1"
    shift
    root="$(mktemp -d)"
    trap 'rm -rf "$root"' EXIT
    cmake --install "$build_dir" --prefix "$root/usr" "$@" >/dev/null
}

# make_package BUILD_DIR OUT_DIR: packs the build with cpack into OUT_DIR and
# leaves the .deb's path in `deb`.
make_package() {
    local build_dir="$1" out_dir="$2"
    cpack --config "$build_dir/CPackConfig.cmake" -B "$out_dir" >"$out_dir.log" 2>&1 ||
        { cat "$out_dir.log" >&2; fail "cpack failed"; }
    local debs=("$out_dir"/zelqua_*.deb)
    deb="${debs[0]}"
    [[ -f "$deb" ]] || fail "cpack made no zelqua_*.deb"
}
