#!/usr/bin/env bash
# The installer under Wine's own msiexec, in a throw-away prefix on a virtual
# display. It must ask for no administrator rights (per user, no ALLUSERS);
# install an older version and then itself over it, replacing it (one entry
# left, the new version's); put the programs in the user's
# %LOCALAPPDATA%\Programs\Zelqua and a Start-menu shortcut, with the icon, that
# starts the window; list Zelqua with its version and publisher among the
# installed programs; and leave nothing of its own behind when uninstalled:
# no file or folder, no shortcut, no registry key or value. A package that
# Wine cannot run here (a 32-bit one, where Wine has no 32-bit DLLs) is only
# read: --read-only.
#
#   windows_msi_test.sh MSI ICON VERSION [--read-only]
set -euo pipefail
msi="$(realpath "$1")"
icon="$2"
version="$3"
mode="${4:-}"
# shellcheck source=../lib/wine_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/wine_session.sh"
need_program msiinfo strings
load_form_facts

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }

# What the package asks for: word count bit 8 is "no elevated privileges".
word_count="$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')"
((word_count & 8)) || fail "the package asks for administrator rights (word count $word_count)"
[[ -z "$(property "$msi" ALLUSERS)" ]] || fail "the package installs for all users"
[[ "$(property "$msi" ProductVersion)" == "$version" ]] || fail "the package is not version $version"
product="$(property "$msi" ProductCode)"
# Windows keeps a 32-bit package's entries in the registry's 32-bit view.
case "$(msiinfo suminfo "$msi" | sed -n 's/^Template: \([^;]*\);.*/\1/p')" in
    Intel) view=/reg:32 ;;
    x64) view=/reg:64 ;;
    *) fail "the package is for neither x86 nor x64: $(msiinfo suminfo "$msi" | grep '^Template')" ;;
esac
[[ "$(msiinfo export "$msi" Icon | tr -d '\r' | awk -F'\t' '$1 == "zelqua.ico"')" ]] ||
    fail "the package has no icon"
if [[ "$mode" == --read-only ]]; then
    echo "$(basename "$msi"): per user, version $version, $product"
    exit 0
fi

start_wine_session 1280x1024 --no-font-mapping

# The registry and the files as they are once every program of the prefix has ended.
settle() { WINEPREFIX="$wine_prefix" timeout 60 "$wine_server" -w || fail "Wine's programs had not ended a minute later"; }
registry_keys() { grep -h '^\[' "$wine_prefix/system.reg" "$wine_prefix/user.reg" | sed 's/\] [0-9]*$/]/' | sort; }
files() { (cd "$wine_prefix/drive_c" && find . | sort); }

# The same package as an older version would have been: same UpgradeCode,
# a ProductCode and a version of its own.
older="$xvfb_scratch/older.msi"
older_product="{0D1B2A3C-4E5F-4061-8273-9A4B5C6D7E8F}"
cp "$msi" "$older"
msibuild "$older" -q "UPDATE Property SET Value='0.9' WHERE Property='ProductVersion'" \
    -q "UPDATE Property SET Value='$older_product' WHERE Property='ProductCode'" ||
    fail "msibuild could not make the older version"

settle
keys_before="$(registry_keys)"
files_before="$(files)"

in_wine msiexec /i "$(winepath_of "$older")" /qn || fail "the older version did not install"
in_wine msiexec /i "$(winepath_of "$msi")" /qn || fail "the package did not install over the older version"
settle

uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
# installed_programs: the programs listed as installed, as Programs and
# Features reads them (Wine's uninstaller reads the 64-bit view alone): each
# entry with a name and an uninstall command, as KEY|||NAME.
installed_programs() {
    local key name
    while read -r key; do
        name="$(in_wine reg query "$key" /v DisplayName "$view" | tr -d '\r' |
            sed -n 's/^ *DisplayName *REG_SZ *//p')"
        if [[ -n "$name" ]] && in_wine reg query "$key" /v UninstallString "$view" >/dev/null; then
            echo "${key##*\\}|||$name"
        fi
    done < <(in_wine reg query "$uninstall_key" "$view" | tr -d '\r' | grep -i '^HKEY.*\\Uninstall\\.')
}
entries="$(installed_programs)"
[[ "$entries" == "$product|||Zelqua" ]] || fail "the installed programs are '$entries', not Zelqua $product alone"
entry="$(in_wine reg query "$uninstall_key\\$product" "$view" | tr -d '\r')" ||
    fail "there is no uninstall entry $product"
for value in "DisplayName *REG_SZ *Zelqua" "DisplayVersion *REG_SZ *$version" \
    "Publisher *REG_SZ *The Zelqua developers" "UninstallString .*MsiExec.exe /X$product"; do
    grep -Eq "$value" <<<"$entry" || fail "the uninstall entry has no $value: $entry"
done

user_home="$wine_prefix/drive_c/users/$(id -un)"
folder="$user_home/AppData/Local/Programs/Zelqua"
for member in zelqua.exe zelqua-query.exe README.txt LICENSE.txt; do
    [[ -f "$folder/$member" ]] || fail "$member is not installed in $folder"
done
shortcut="$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zelqua.lnk"
[[ -f "$shortcut" ]] || fail "there is no Start-menu shortcut"
# The shortcut's icon is a file that Windows Installer keeps for the product.
shortcut_icon="$(strings -el "$shortcut" | grep -io '[A-Z]:\\.*\.ico$' | head -n 1 || true)"
[[ -n "$shortcut_icon" ]] || fail "the shortcut has no icon"
cmp -s "$icon" "$(in_wine winepath -u "$shortcut_icon")" ||
    fail "the shortcut's icon $shortcut_icon is not Zelqua's"

# The shortcut starts the window, as a click in the Start menu does.
in_wine start "$(in_wine winepath -w "$shortcut")" || fail "the Start-menu shortcut did not start"
window="$(wait_for_window "$form_caption_pattern")"
close_window "$window"
settle

in_wine msiexec /x "$product" /qn || fail "the package did not uninstall"
settle
[[ -z "$(installed_programs)" ]] || fail "an uninstall entry is left"
# Windows Installer's own folders and keys may stay, empty, and Wine's
# compiled copies of its own INF files (which it writes when it first reads
# one, at any time); nothing of Zelqua's.
left_files="$(comm -13 <(echo "$files_before") <(files))"
while read -r path; do
    [[ -z "$path" || "$path" == ./windows/inf/*.pnf ]] && continue
    [[ "$path" == */Installer && -z "$(ls -A "$wine_prefix/drive_c/$path")" ]] ||
        fail "left after uninstalling: $path"
done <<<"$left_files"
left_keys="$(comm -13 <(echo "$keys_before") <(registry_keys) | grep -E '[0-9A-F]{32}|\{[0-9A-F-]{36}\}|Zelqua' || true)"
[[ -z "$left_keys" ]] || fail "registry keys left after uninstalling: $left_keys"
! grep -qi zelqua "$wine_prefix/system.reg" "$wine_prefix/user.reg" || fail "the registry still names Zelqua"
echo "installed over $older_product, started from the Start menu and uninstalled without a trace: $product"
