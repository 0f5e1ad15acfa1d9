#!/usr/bin/env bash
# Run by deb_package_test.sh inside a throw-away root: installs the package
# with apt-get as a person would, from what the machine has (skipped where its
# dependencies are not installed), asks man for both programs' pages in English
# and Chinese, starts the installed /usr/bin/zelqua on a virtual display with
# a bare environment, waits for its window (which must carry the class the
# menu entry names), ends it with its Exit button, and removes the package
# again, leaving none of its files.
set -euo pipefail
deb="$1"
# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
# shellcheck source=package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/package.sh"
load_form_facts

# It installs and removes a package: never on a machine that someone uses.
[[ "${ZELQUA_THROWAWAY_ROOT:-}" == 1 ]] ||
    fail "runs only inside the throw-away root that deb_package_test.sh makes"

# apt's download user reads the package too. Everything it needs comes from
# this machine: the root has no network, so a dependency that is not
# installed here is a skip, found before apt would try to fetch it.
chmod -R a+rX "$(dirname "$deb")"
apt_get() {
    local output
    output="$(DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@" 2>&1)" ||
        fail "apt-get $* failed: $output"
}
missing="$(apt-get -s -q install --reinstall "$deb" 2>&1 | sed -n 's/^Inst \([^ ]*\).*/\1/p' | grep -vx zelqua || true)"
[[ -z "$missing" ]] || skip "the package's dependencies are not installed on this machine: ${missing//$'\n'/ }"
apt_get install --reinstall "$deb"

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
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" PATH=/usr/bin:/bin /usr/bin/zelqua
window="$(wait_for_window "$form_caption_pattern")"
[[ "$(window_size "$window")" == "${form_width}x$form_height" ]] || fail "the window is $(window_size "$window")"
# Docks and task bars tie the window to its menu entry by its class.
installed_files="$(dpkg -L zelqua)"
wm_class="$(sed -n 's/^StartupWMClass=//p' "$(grep '\.desktop$' <<<"$installed_files")")"
xprop -id "$window" WM_CLASS | grep -qF "\"$wm_class\"" ||
    fail "the window's $(xprop -id "$window" WM_CLASS) lacks the menu entry's StartupWMClass $wm_class"
click "$window" "$form_Button2_centre_x" "$form_Button2_centre_y"
wait_for_exit "$program_pid"

apt_get purge zelqua
while read -r path; do
    [[ -d "$path" || ! -e "$path" ]] || fail "$path is left after the package's removal"
done <<<"$installed_files"
echo "deb package: installed, showed its window, ended and was removed"
