# Shared by the README's commands: installs what is missing and builds.
# Sourced, not run.

ZELQUA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZELQUA_BUILD="$ZELQUA_ROOT/build"

# The Debian release's code name (bookworm, trixie): some packages are named
# after the release's own versions of clang and Qt.
ZELQUA_RELEASE="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"

# What building and running the window needs, and nothing more: the README's
# run command installs just these, without their recommended packages. Xvfb,
# its fonts, xdotool and ImageMagick show the window where there is no display.
ZELQUA_RUN_PACKAGES=(
    cmake g++ make pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libwayland-dev libxcb1-dev libfontconfig-dev
    fonts-wine fonts-arphic-uming qt6-translations-l10n
    xvfb xfonts-base xdotool imagemagick
)

# What only the tests and benchmarks use, with their recommended packages.
# libFuzzer comes in the runtime package of the release's own clang.
ZELQUA_TEST_PACKAGES=(
    x11-utils xauth strace desktop-file-utils appstream dpkg-dev file
    libgtest-dev libbenchmark-dev clang
    # The accessibility test alone: nothing public switches accessibility on as
    # a screen reader would; the window itself uses no private header.
    qt6-base-private-dev
)

# Tools that only the tests use, installed without their recommended
# packages: what they recommend (documentation, desktop extras) the tests do
# not need, and leaving it out keeps a full run short.
ZELQUA_LEAN_PACKAGES=(
    xfwm4 openbox metacity kwin-x11 kwin-style-breeze icewm fluxbox wmctrl
    weston sway qt6-wayland xwayland
    orca python3-pyatspi at-spi2-core speech-dispatcher dbus-x11
    lintian devscripts mandoc groff man-db
    time # for the console benchmark's peak memory, beside the tests
    gdb # a window test prints the thread stacks of a program that does not end
    clang-format # the sources' layout, by .clang-format
    fonts-wqy-microhei # a Chinese face preferred to the Ming face, for the fallback test
)
# Per release: libFuzzer, in the runtime of the release's own clang; and
# KWin 6's keyboard shortcuts, which come from a service of their own that
# the window-manager test starts.
case "$ZELQUA_RELEASE" in
    bookworm) ZELQUA_TEST_PACKAGES+=(libclang-rt-14-dev) ;;
    trixie)
        ZELQUA_TEST_PACKAGES+=(libclang-rt-19-dev)
        ZELQUA_LEAN_PACKAGES+=(kglobalacceld)
        ;;
esac

# The Windows trees' cross compilers, Wine and the installer's tools (wixl,
# msitools), which only the test command on the machine itself uses, and
# debootstrap, which makes the Debian 13 root that the test command also
# builds in.
ZELQUA_HOST_TEST_PACKAGES=(mingw-w64 googletest wine64 wixl msitools debootstrap)
# The root where the 32-bit Windows tree's tests run (scripts/debian13.sh
# test-win32): the cross compilers, Debian 13's Wine and what the tests drive
# it with, without recommended packages (no wine32 from the i386 architecture).
ZELQUA_WIN32_ROOT_PACKAGES=(
    cmake make python3 file binutils procps mingw-w64 googletest wine wine64 wixl msitools
    fonts-wine fonts-arphic-uming xvfb xfonts-base xdotool x11-utils xauth imagemagick gdb strace
)
# The cross compilers and emulators of the aarch64, s390x and WebAssembly
# trees. qemu-user alone, without the binfmt registration it recommends: the
# trees name their emulator, and the host's settings stay as they are.
ZELQUA_HOST_TEST_PACKAGES+=(g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user emscripten)
# The web page's build (font subsets, icons) and its tests in Debian's Chromium.
ZELQUA_HOST_TEST_PACKAGES+=(python3-fonttools python3-brotli python3-pil chromium)

# missing_packages PACKAGE...: prints those of the packages not installed.
missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            printf '%s\n' "$package"
        fi
    done
}

# install_missing [APT_OPTION...] -- PACKAGE...: installs those of the packages
# that are missing, with Debian's packages only, and runs `apt-get update` at
# most once, only when something is actually missing.
install_missing() {
    local options=()
    while [[ "$1" != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    local missing
    mapfile -t missing < <(missing_packages "$@")
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    local sudo=()
    if [[ "$(id -u)" != 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    if [[ -z "${zelqua_apt_updated:-}" ]]; then
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=1200 update -q
        zelqua_apt_updated=1
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=1200 install -y -q "${options[@]}" "${missing[@]}"
}

install_run_packages() {
    install_missing --no-install-recommends -- "${ZELQUA_RUN_PACKAGES[@]}"
}

# install_test_packages: everything the normal tree's tests run, as the
# Debian 13 root needs too.
install_test_packages() {
    install_run_packages
    install_missing -- "${ZELQUA_TEST_PACKAGES[@]}"
    install_missing --no-install-recommends -- "${ZELQUA_LEAN_PACKAGES[@]}"
}

install_host_test_packages() {
    install_test_packages
    install_missing --no-install-recommends -- "${ZELQUA_HOST_TEST_PACKAGES[@]}"
}

# build_preset NAME: configures and builds the tree of that name in
# CMakePresets.json, in the folder that the preset names under build/.
build_preset() {
    (cd "$ZELQUA_ROOT" && cmake --preset "$1" && cmake --build --preset "$1" --parallel "$(nproc)")
}

# build_tree DIR [cmake options...]
build_tree() {
    local dir="$1"
    shift
    cmake -S "$ZELQUA_ROOT" -B "$dir" "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}
