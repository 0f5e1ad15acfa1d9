# Shared by the README's commands: installs what is missing and builds.
# Sourced, not run.

ZELQUA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZELQUA_BUILD="$ZELQUA_ROOT/build"

ZELQUA_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins
    fonts-wine fonts-arphic-uming
    xvfb xfonts-base xdotool x11-utils imagemagick
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xauth strace desktop-file-utils appstream dpkg-dev file
)

# Debian packages only, and `apt-get update` at most once, only when
# something is actually missing. Recommended packages come along, as they do
# on a desktop: Xvfb, for one, will not start without the fonts of
# xfonts-base, which its server package only recommends.
install_missing_packages() {
    local missing=()
    local package
    for package in "${ZELQUA_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    local sudo=()
    if [[ "$(id -u)" != 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

# build_tree DIR [cmake options...]
build_tree() {
    local dir="$1"
    shift
    cmake -S "$ZELQUA_ROOT" -B "$dir" "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}
