#!/usr/bin/env bash
# The installer refuses Windows before 7 SP1, by a launch condition that says
# so in Chinese, and installs on 7 SP1. Under Wine's msiexec, in a prefix of
# the test's own: with Wine reporting Windows Vista (SP2) nothing may be
# installed; reporting Windows 7 (SP1) the programs are installed, and then
# removed. A package that Wine cannot run here is only read: --read-only.
#
#   windows_msi_floor_test.sh MSI [--read-only]
set -euo pipefail
msi="$(realpath "$1")"
mode="${2:-}"
# shellcheck source=../lib/wine_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/wine_session.sh"
# shellcheck source=../lib/testlib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"

table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }

condition='Installed OR VersionNT > 601 OR (VersionNT = 601 AND ServicePackLevel >= 1)'
message='Zelqua 需要 Windows 7 SP1 或更新版本的 Windows。'
grep -qxF "$condition	$message" <<<"$(table LaunchCondition)" ||
    fail "the package has no launch condition for Windows 7 SP1 with its message; it has: $(table LaunchCondition)"
# Windows Installer reads the message by the database's code page.
compare "the database's code page" "936	_ForceCodepage" "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r' | sed -n 3p)"
if [[ "$mode" == --read-only ]]; then
    echo "$(basename "$msi"): refuses Windows before 7 SP1 with '$message'"
    exit 0
fi

start_wine_session 1280x1024 --no-font-mapping
folder="$wine_prefix/drive_c/users/$(id -un)/AppData/Local/Programs/Zelqua"

# report_as VERSION: Wine reports that Windows, service pack and all.
report_as() {
    in_wine winecfg -v "$1"
    echo "Wine reports $1: $(in_wine cmd /c ver | tr -d '\r' | grep -v '^$')"
}

report_as vista
if in_wine msiexec /i "$(winepath_of "$msi")" /qn; then
    fail "the package installed on Windows Vista"
fi
[[ ! -e "$folder" ]] || fail "on Windows Vista the package left $(ls "$folder")"
[[ -z "$(in_wine uninstaller --list | tr -d '\r')" ]] || fail "on Windows Vista the package was registered"

report_as win7
in_wine msiexec /i "$(winepath_of "$msi")" /qn || fail "the package did not install on Windows 7 SP1"
[[ -f "$folder/zelqua.exe" ]] || fail "on Windows 7 SP1 zelqua.exe is not installed in $folder"
product="$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')"
in_wine msiexec /x "$product" /qn || fail "the package did not uninstall on Windows 7 SP1"
echo "refused on Windows Vista SP2, installed and removed on Windows 7 SP1: $(basename "$msi")"
