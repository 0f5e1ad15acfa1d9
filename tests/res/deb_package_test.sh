#!/usr/bin/env bash
# Builds the Debian package from the build tree, installs it on this machine
# with apt-get as a person would, asks man for both programs' pages in English
# and Chinese, starts the installed /usr/bin/zelqua on a virtual display with
# a bare environment, waits for its window (which must carry the class the
# menu entry names), ends it with its Exit button, and removes the package
# again.
set -euo pipefail
build_dir="$1"
# shellcheck source=../../scripts/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
# shellcheck source=package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/package.sh"

if [[ "$(id -u)" != 0 ]]; then
    echo "skipped: installing a package needs root"
    exit 77
fi

# Contents a package may hold: the two programs, their manual pages, the
# licence and changelog, the desktop files, and what lintian is told.
allowed_files='^\./usr/(bin/zelqua|bin/zelqua-query|share/man/(zh_CN/)?man1/zelqua(-query)?\.1\.gz|share/doc/zelqua/(copyright|changelog\.gz)|share/lintian/overrides/zelqua|share/applications/[^/]+\.desktop|share/metainfo/[^/]+\.metainfo\.xml|share/icons/hicolor/[0-9]+x[0-9]+/apps/zelqua\.png)$'
# One linked library stands for those read off the binary; the rest are only
# loaded at run time.
needed_packages=(libqt6widgets6 fonts-wine fonts-arphic-uming qt6-qpa-plugins qt6-translations-l10n)
exit_button=(237 140)

# Another copy of this test (another build tree on the same machine) would
# install and remove the same package under our feet.
exec {lock}>/run/lock/zelqua-deb-package-test.lock
flock "$lock"

package_dir="$xvfb_scratch/package"
make_package "$build_dir" "$package_dir"

unexpected="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | grep -Ev "$allowed_files" || true)"
[[ -z "$unexpected" ]] || fail "the package holds files it should not: $unexpected"
depends="$(dpkg-deb --field "$deb" Depends)"
for package in "${needed_packages[@]}"; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# The scratch folder is private to root; apt's download user reads the file too.
chmod 755 "$xvfb_scratch" "$package_dir"
apt_get() {
    local output
    output="$(DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@" 2>&1)" ||
        fail "apt-get $* failed: $output"
}
apt_get install --reinstall "$deb"
trap 'stop_xvfb_session; apt_get remove zelqua' EXIT

# man finds both pages in both languages where the package put them.
for program in zelqua zelqua-query; do
    [[ "$(man -w "$program")" == "/usr/share/man/man1/$program.1.gz" ]] ||
        fail "man does not find the installed page of $program"
    [[ "$(man -L zh_CN -w "$program")" == "/usr/share/man/zh_CN/man1/$program.1.gz" ]] ||
        fail "man -L zh_CN does not find the Chinese page of $program"
done

start_virtual_display 1280x1024
mkdir -m 700 "$xvfb_scratch/home"
start_program env -i DISPLAY="$DISPLAY" HOME="$xvfb_scratch/home" XDG_RUNTIME_DIR="$xvfb_scratch/home" \
    PATH=/usr/bin:/bin /usr/bin/zelqua
window="$(wait_for_window '^ZelquaV1\.1  by Tormi$')"
[[ "$(window_size "$window")" == 351x264 ]] || fail "the window is $(window_size "$window")"
# Docks and task bars tie the window to its menu entry by its class.
wm_class="$(sed -n 's/^StartupWMClass=//p' "$(dpkg -L zelqua | grep '\.desktop$')")"
xprop -id "$window" WM_CLASS | grep -qF "\"$wm_class\"" ||
    fail "the window's $(xprop -id "$window" WM_CLASS) lacks the menu entry's StartupWMClass $wm_class"
click "$window" "${exit_button[@]}"
wait_for_exit "$program_pid"
echo "deb package: installed, showed its window and ended"
