#!/usr/bin/env bash
# Builds the normal tree and runs its tests inside a Debian 13 (trixie) root,
# made with debootstrap under build/debian13 on first use and kept there, so
# that later runs only build what changed. Needs root.
#
#   scripts/debian13.sh prepare       makes the root, or installs what it lacks
#   scripts/debian13.sh test          the same, then builds and tests inside it
#   scripts/debian13.sh ctest ARG...  CTest again on the tree that test built
#                                     (a soak: --repeat until-fail:10 -j2)
#
# The 32-bit Windows tree has a root of its own beside it, build/debian13-win32,
# with Debian 13's Wine, whose WoW64 mode runs 32-bit Windows programs once it
# has their DLLs (scripts/wine_wow64.sh); Debian 12's Wine opens no 32-bit
# window that way. The 64-bit tree is built there too, for the tests and the
# benchmark that set the two side by side.
#
#   scripts/debian13.sh prepare-win32       makes that root, or installs what it lacks
#   scripts/debian13.sh test-win32          the same, then builds both trees inside
#                                           and runs the 32-bit one's tests
#   scripts/debian13.sh ctest-win32 ARG...  CTest again on that 32-bit tree
#   scripts/debian13.sh bench-win32 [ROUNDS] bench/wine_startup.sh on both trees
#
# A root reads the clone read-only at /zelqua and builds in its own /build
# (/build/test; /build/win32 and /build/win64). Its packages come from the
# same archive as this machine's.
set -euo pipefail
# shellcheck source=common.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=chroot.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/chroot.sh"

verb="${1:-}"
if [[ "$verb" == *-win32 ]]; then
    base="$ZELQUA_BUILD/debian13-win32"
    # What the 32-bit tree's tests need of the root, and nothing more.
    packages_of='declare -p ZELQUA_WIN32_ROOT_PACKAGES'
    # shellcheck disable=SC2016 # expanded inside the root
    install_in_root='install_missing --no-install-recommends -- "${ZELQUA_WIN32_ROOT_PACKAGES[@]}" &&
        bash /zelqua/scripts/wine_wow64.sh /build/libwine-i386'
else
    base="$ZELQUA_BUILD/debian13"
    packages_of='declare -p ZELQUA_RUN_PACKAGES ZELQUA_TEST_PACKAGES ZELQUA_LEAN_PACKAGES'
    install_in_root='install_test_packages'
fi
root="$base/root"
# Written once debootstrap has finished, and once the package lists that the
# root last installed from have all been installed.
root_stamp="$base/root.done"
packages_stamp="$base/packages.done"

# unmount_root: unmounts what mount_root mounted, and what the tests
# mounted in the root and left behind, once what still runs inside (a
# stopped run's tests) has ended.
unmount_root() {
    stop_processes_under "$root"
    unmount_under "$root"
}

# mount_root: what programs inside need of the machine, and the clone,
# read-only; all unmounted when this script ends, however it ends.
mount_root() {
    unmount_root
    trap unmount_root EXIT
    mount_machine_trees "$root"
    mkdir -p "$root/zelqua"
    mount --bind "$ZELQUA_ROOT" "$root/zelqua"
    mount -o remount,bind,ro "$root/zelqua"
}

# make_root: debootstrap into a fresh folder, after clearing what an
# interrupted attempt left behind.
make_root() {
    rm -f "$packages_stamp"
    # Run alone, this script cannot count on the test command having put it there.
    install_missing --no-install-recommends -- debootstrap
    make_debian_root trixie "$root" "$base/debootstrap.log"
    # Nothing in this root has to survive a power cut, and nothing that it
    # builds reads the other packages' documentation or man's index: dpkg
    # skips the syncs and those files, and man-db does not reindex after each
    # install.
    printf '%s\n' force-unsafe-io 'path-exclude=/usr/share/doc/*' 'path-exclude=/usr/share/info/*' \
        >"$root/etc/dpkg/dpkg.cfg.d/zelqua"
    echo 'man-db man-db/auto-update boolean false' | in_root "$root" debconf-set-selections
    touch "$root_stamp"
}

# install_packages: installs the test command's packages inside, again only
# when the lists have changed since they were last all installed.
install_packages() {
    local wanted="$base/packages.wanted"
    in_root "$root" bash -c "source /zelqua/scripts/common.sh && $packages_of" >"$wanted"
    if cmp -s "$wanted" "$packages_stamp"; then
        return 0
    fi
    # A stopped run may have stopped dpkg half way.
    in_root "$root" dpkg --configure -a
    in_root "$root" bash -c "source /zelqua/scripts/common.sh && $install_in_root"
    mv "$wanted" "$packages_stamp"
}

# One run at a time: a second one would unmount the first one's trees.
prepare() {
    mkdir -p "$base"
    exec {lock}>"$base/lock"
    flock "$lock"
    [[ -f "$root_stamp" ]] || make_root
    mount_root
    install_packages
}

# The tree and what its tests leave in /tmp are the root's own: the tests
# start each run with an empty /tmp, as on a fresh machine. The tree is the
# test preset's, in the root's /build/test, since the clone is read-only there.
test_tree() {
    prepare
    find "$root/tmp" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system {} +
    # shellcheck disable=SC2016 # expanded inside the root
    in_root "$root" bash -c 'cd /zelqua &&
        cmake --preset test -B /build/test &&
        cmake --build /build/test --parallel "$(nproc)" &&
        ctest --test-dir /build/test --output-on-failure --parallel "$(nproc)" \
            --output-junit /build/test/ctest-junit.xml'
}

# run_ctest TREE ARGUMENT...: CTest on the tree in the root, as a soak wants it.
run_ctest() {
    prepare
    in_root "$root" ctest --test-dir "/build/$1" --output-on-failure "${@:2}"
}

# build_windows_trees: the 64-bit tree without its tests, then the 32-bit
# tree, told where the 64-bit console tool is, to answer beside it, and to run
# its programs: a Wine here that cannot is a failure, not a smaller tree.
build_windows_trees() {
    # shellcheck disable=SC2016 # expanded inside the root
    in_root "$root" bash -c 'cd /zelqua &&
        cmake --preset win64 -B /build/win64 -DZELQUA_BUILD_TESTS=OFF &&
        cmake --build /build/win64 --parallel "$(nproc)" &&
        cmake --preset win32 -B /build/win32 -DZELQUA_RUN_IN_WINE=ON \
            -DZELQUA_WIN64_CONSOLE=/build/win64/console/zelqua-query.exe &&
        cmake --build /build/win32 --parallel "$(nproc)"'
}

test_win32() {
    prepare
    find "$root/tmp" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system {} +
    build_windows_trees
    # shellcheck disable=SC2016 # expanded inside the root
    in_root "$root" bash -c 'ctest --test-dir /build/win32 --output-on-failure --parallel "$(nproc)" \
        --output-junit /build/win32/ctest-junit.xml'
}

# bench_win32 [ROUNDS]: the start-up of both windows in one run.
bench_win32() {
    prepare
    build_windows_trees
    in_root "$root" bash /zelqua/bench/wine_startup.sh /build/win64 /build/win32 "$@"
}

case "$verb" in
    prepare | prepare-win32) prepare ;;
    test) test_tree ;;
    ctest) run_ctest test "${@:2}" ;;
    test-win32) test_win32 ;;
    ctest-win32) run_ctest win32 "${@:2}" ;;
    bench-win32) bench_win32 "${@:2}" ;;
    *)
        echo "usage: $0 prepare|test|ctest ARGUMENT...|prepare-win32|test-win32|ctest-win32 ARGUMENT...|bench-win32 [ROUNDS]" >&2
        exit 2
        ;;
esac
