# Shared by the README's commands: installs what is missing and builds.
# Sourced, not run.

ZELQUA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZELQUA_BUILD="$ZELQUA_ROOT/build"

ZELQUA_PACKAGES=(
    cmake g++ make pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins libwayland-dev
    fonts-wine fonts-arphic-uming qt6-translations-l10n
    xvfb xfonts-base xdotool x11-utils imagemagick
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xauth strace desktop-file-utils appstream dpkg-dev file
)

# Tools that only the tests use, installed without their recommended
# packages: what they recommend (documentation, desktop extras) the tests do
# not need, and leaving it out keeps a full run short.
ZELQUA_LEAN_PACKAGES=(
    xfwm4 openbox metacity kwin-x11 kwin-style-breeze icewm fluxbox wmctrl
    weston sway qt6-wayland xwayland
    orca python3-pyatspi at-spi2-core speech-dispatcher dbus-x11
    mingw-w64 googletest wine64
    lintian devscripts mandoc groff man-db
    time # for the console benchmark's peak memory, beside the tests
    gdb # stops the window at each font sort before its first paint
)

# missing_packages PACKAGE...: prints those of the packages not installed.
missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            printf '%s\n' "$package"
        fi
    done
}

# Debian packages only, and `apt-get update` at most once, only when
# something is actually missing. The main list comes with its recommended
# packages, as on a desktop: Xvfb, for one, will not start without the fonts of
# xfonts-base, which its server package only recommends.
install_missing_packages() {
    local missing lean
    mapfile -t missing < <(missing_packages "${ZELQUA_PACKAGES[@]}")
    mapfile -t lean < <(missing_packages "${ZELQUA_LEAN_PACKAGES[@]}")
    if ((${#missing[@]} + ${#lean[@]} == 0)); then
        return 0
    fi
    local sudo=()
    if [[ "$(id -u)" != 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]} ${lean[*]}"
    "${sudo[@]}" apt-get update -q
    if ((${#missing[@]} > 0)); then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
    fi
    if ((${#lean[@]} > 0)); then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${lean[@]}"
    fi
}

# build_tree DIR [cmake options...]
build_tree() {
    local dir="$1"
    shift
    cmake -S "$ZELQUA_ROOT" -B "$dir" "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}
