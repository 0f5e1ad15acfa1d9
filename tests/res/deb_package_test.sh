#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks what it holds and
# what it depends on, and then installs, runs and removes it in a throw-away
# root made from this system's, with no network (deb_package_root_test.sh),
# so that the tests leave this system's packages as they found them.
set -euo pipefail
build_dir="$1"
here="$(dirname "${BASH_SOURCE[0]}")"
# shellcheck source=package.sh source-path=SCRIPTDIR
source "$here/package.sh"
# shellcheck source=throwaway_root.sh source-path=SCRIPTDIR
source "$here/throwaway_root.sh"

(($(id -u) == 0)) || skip "a throw-away root needs root"
need_program dpkg-deb cpack unshare

# Contents a package may hold: the two programs, their manual pages, the
# licence and changelog, the desktop files, and what lintian is told.
allowed_files='^\./usr/(bin/zelqua|bin/zelqua-query|share/man/(zh_CN/)?man1/zelqua(-query)?\.1\.gz|share/doc/zelqua/(copyright|changelog\.gz)|share/lintian/overrides/zelqua|share/applications/[^/]+\.desktop|share/metainfo/[^/]+\.metainfo\.xml|share/icons/hicolor/[0-9]+x[0-9]+/apps/zelqua\.png)$'
# One linked library stands for those read off the binary; the rest are only
# loaded at run time.
needed_packages=(libqt6widgets6 fonts-wine fonts-arphic-uming qt6-qpa-plugins qt6-translations-l10n)

make_throwaway_root "$build_dir"
# man finds the pages without its index, which is slow to rebuild on every
# installation and removal.
rm -f "$root/var/lib/man-db/auto-update"
# Inside the root, the package and the scripts that run there lie where the
# root's own tests would find them.
inside=/zelqua-package-test
mkdir -p "$root$inside"/tests/{lib,res}
cp "$here"/../lib/{testlib.sh,xvfb.sh,close_window.py} "$ZELQUA_FORM_FACTS" "$root$inside/tests/lib/"
cp "$here/package.sh" "$here/deb_package_root_test.sh" "$root$inside/tests/res/"

make_package "$build_dir" "$root$inside/package"
unexpected="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | grep -Ev "$allowed_files" || true)"
[[ -z "$unexpected" ]] || fail "the package holds files it should not: $unexpected"
depends="$(dpkg-deb --field "$deb" Depends)"
for package in "${needed_packages[@]}"; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# Without a network: the root can only install what this machine has.
unshare --net chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    ZELQUA_THROWAWAY_ROOT=1 ZELQUA_FORM_FACTS="$inside/tests/lib/form_facts.sh" bash "$inside/tests/res/deb_package_root_test.sh" "${deb#"$root"}"
