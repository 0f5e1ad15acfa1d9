#!/usr/bin/env bash
# The release tarball as a distribution takes it: made by scripts/dist.sh from
# the tree as it is committed (with what is changed but not yet committed),
# unpacked, configured with the build's own defaults (its tests left to the
# maintainer's build, scripts/maintainer_build.py) but installation
# folders other than the usual ones, built in a folder outside it and
# installed. The tarball's tree must then hold what it held, not a file more
# or changed; the installation must lie where GNUInstallDirs says, the
# licence and the upstream changelog with it, and none of Debian's own files.
set -euo pipefail
source_dir="$1"
build_dir="$2"
# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
need_program xz

scratch="$(mktemp -d -p "$build_dir" dist-test.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
tarball="$(bash "$source_dir/scripts/dist.sh" --work-tree "$scratch/dist")"
(cd "$scratch/dist" && sha256sum --check --quiet "$(basename "$tarball").sha256") ||
    fail "the tarball does not match its SHA-256 sum"
tar -C "$scratch" -xf "$tarball"
tree="$scratch/$(basename "$tarball" .tar.xz)"
listing() { (cd "$tree" && find . -printf '%y %m %s %T@ %p\n' | sort); }
listing >"$scratch/before"

export CCACHE_DISABLE=1
{
    cmake -S "$tree" -B "$scratch/build" -DCMAKE_CXX_COMPILER_LAUNCHER= \
        -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=data -DCMAKE_INSTALL_MANDIR=manuals \
        -DCMAKE_INSTALL_DOCDIR=documents -DZELQUA_BUILD_TESTS=OFF &&
        cmake --build "$scratch/build" --parallel 2 &&
        DESTDIR="$scratch/installed" cmake --install "$scratch/build" --prefix /opt/zelqua
} >"$scratch/build.log" 2>&1 || { tail -n 40 "$scratch/build.log" >&2; fail "the tarball did not build"; }

listing >"$scratch/after"
changed="$(diff "$scratch/before" "$scratch/after" || true)"
[[ -z "$changed" ]] || fail "the build changed the tarball's tree: $changed"

installed="$(cd "$scratch/installed/opt/zelqua" && find . -type f | sort)"
misplaced="$(grep -Ev '^\./(games|data|manuals|documents)/' <<<"$installed" || true)"
[[ -z "$misplaced" ]] || fail "installed outside GNUInstallDirs' folders: $misplaced"
for file in games/zelqua games/zelqua-query documents/LICENSE documents/CHANGELOG.md \
    manuals/man1/zelqua.1.gz data/applications/org.zelqua.Zelqua.desktop; do
    [[ -f "$scratch/installed/opt/zelqua/$file" ]] || fail "the installation lacks $file: $installed"
done
debian_files="$(grep -E 'lintian|/copyright$|changelog' <<<"$installed" || true)"
[[ -z "$debian_files" ]] || fail "a plain installation holds Debian's own files: $debian_files"
echo "dist tarball: $(basename "$tarball") builds, leaves its tree as it was and installs by GNUInstallDirs"
