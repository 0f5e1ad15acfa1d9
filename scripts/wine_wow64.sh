#!/usr/bin/env bash
# Gives this machine's 64-bit Wine the 32-bit Windows DLLs of its own release,
# so that its WoW64 mode runs 32-bit Windows programs in a 64-bit process:
# no 32-bit Unix program runs and no i386 package is installed. Run as root
# inside the root that runs the 32-bit tree's tests (scripts/debian13.sh
# prepare-win32), never on a machine of its own: it writes into Wine's folder.
#
# The DLLs are the PE files of libwine:i386 at the very version of the
# installed libwine, unpacked into UNPACKED and copied beside Wine's 64-bit
# ones; with them only in WINEDLLPATH, Wine finds no display driver for a
# 32-bit window. The i386 architecture is there only for the download.
#
#   bash scripts/wine_wow64.sh UNPACKED
set -euo pipefail
unpacked="${1:?usage: wine_wow64.sh UNPACKED}"
wine_dlls=/usr/lib/x86_64-linux-gnu/wine

version="$(dpkg-query -W -f='${Version}' libwine)"
download="$(mktemp -d)"
trap 'rm -rf "$download"; dpkg --remove-architecture i386 2>/dev/null || true' EXIT
# apt downloads as its own user, into a folder that user may write.
chown _apt "$download"
dpkg --add-architecture i386
apt-get -o DPkg::Lock::Timeout=1200 update -q
(cd "$download" && apt-get download -q "libwine:i386=$version")
rm -rf "$unpacked"
mkdir -p "$unpacked"
dpkg-deb -x "$download"/libwine_*_i386.deb "$unpacked"
pe_dlls="$unpacked/usr/lib/i386-linux-gnu/wine/i386-windows"
[[ -f "$pe_dlls/kernel32.dll" ]] || { echo "libwine:i386 $version has no $pe_dlls/kernel32.dll" >&2; exit 1; }
mkdir -p "$wine_dlls/i386-windows"
cp -a "$pe_dlls/." "$wine_dlls/i386-windows/"
# The architecture goes again, and with it its package lists.
dpkg --remove-architecture i386
apt-get -o DPkg::Lock::Timeout=1200 update -q
echo "Wine $version runs 32-bit Windows programs: $(find "$pe_dlls" -type f | wc -l) PE files in $wine_dlls/i386-windows"
