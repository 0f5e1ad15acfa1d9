# shellcheck shell=bash
# Sourced by the tests that look at the Debian package.

fail() {
    echo "$*" >&2
    exit 1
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
