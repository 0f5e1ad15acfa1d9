#!/usr/bin/env bash
# Builds the normal tree and runs its tests inside a Debian 13 (trixie) root,
# made with debootstrap under build/debian13 on first use and kept there, so
# that later runs only build what changed. Needs root.
#
#   scripts/debian13.sh prepare   makes the root, or installs what it lacks
#   scripts/debian13.sh test      the same, then builds and tests inside it
#
# The root reads the clone read-only at /zelqua and builds in its own
# /build/test. Its packages come from the same archive as this machine's.
set -euo pipefail
# shellcheck source=common.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=chroot.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/chroot.sh"

base="$ZELQUA_BUILD/debian13"
root="$base/root"
# Written once debootstrap has finished, and once the package lists that the
# root last installed from have all been installed.
root_stamp="$base/root.done"
packages_stamp="$base/packages.done"

# host_mirror: prints the address of the archive that this machine's own
# release comes from, as its apt sources (one-line or deb822) name it.
host_mirror() {
    local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
    local deb822=(/etc/apt/sources.list.d/*.sources)
    {
        cat "${lists[@]}" 2>/dev/null | awk -v suite="$ZELQUA_RELEASE" '
            { sub(/\[[^]]*\]/, "") }
            $1 == "deb" && $3 == suite { print $2 }'
        cat "${deb822[@]}" 2>/dev/null | awk -v suite="$ZELQUA_RELEASE" '
            BEGIN { RS = ""; FS = "\n" }
            {
                delete field
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^[A-Za-z-]+:/) {
                        key = tolower(substr($i, 1, index($i, ":") - 1))
                        field[key] = " " substr($i, index($i, ":") + 1) " "
                    }
                }
                if (field["types"] ~ / deb / && field["suites"] ~ " " suite " " && field["enabled"] !~ /no/) {
                    split(field["uris"], uris, " ")
                    print uris[1]
                }
            }'
    } | head -n 1
}

unmount_root() {
    local mount_point
    for mount_point in "$root/zelqua" "$root/dev" "$root/sys" "$root/proc"; do
        if mountpoint -q "$mount_point"; then
            umount -R "$mount_point"
        fi
    done
}

# mount_root: what programs inside need of the machine, and the clone,
# read-only; all unmounted when this script ends, however it ends.
mount_root() {
    unmount_root
    trap unmount_root EXIT
    mount_machine_trees "$root"
    mkdir -p "$root/zelqua"
    mount --bind "$ZELQUA_ROOT" "$root/zelqua"
    mount -o remount,bind,ro "$root/zelqua"
}

# in_root COMMAND...: runs COMMAND inside the root in a bare environment.
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" "$@"
}

# make_root: debootstrap into a fresh folder, after clearing what an
# interrupted attempt left behind.
make_root() {
    local mirror
    mirror="$(host_mirror)"
    [[ -n "$mirror" ]] || { echo "no apt source for $ZELQUA_RELEASE found on this machine" >&2; exit 1; }
    unmount_root
    rm -rf --one-file-system "$root" "$packages_stamp"
    mkdir -p "$base"
    echo "Making a Debian 13 root in $root from the archive that this machine uses"
    debootstrap --variant=minbase trixie "$root" "$mirror" >"$base/debootstrap.log" 2>&1 ||
        { tail -n 20 "$base/debootstrap.log" >&2; exit 1; }
    # Packages installed inside start no services: nothing is left running
    # inside once the tests end.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    # Nothing in the root has to survive a power cut, and nothing there reads
    # the other packages' documentation or man's index: dpkg skips the syncs
    # and those files, and man-db does not reindex after each install.
    printf '%s\n' force-unsafe-io 'path-exclude=/usr/share/doc/*' 'path-exclude=/usr/share/info/*' \
        >"$root/etc/dpkg/dpkg.cfg.d/zelqua"
    echo 'man-db man-db/auto-update boolean false' | in_root debconf-set-selections
    touch "$root_stamp"
}

# install_packages: installs the test command's packages inside, again only
# when the lists have changed since they were last all installed.
install_packages() {
    local wanted="$base/packages.wanted"
    in_root bash -c 'source /zelqua/scripts/common.sh &&
        declare -p ZELQUA_RUN_PACKAGES ZELQUA_TEST_PACKAGES ZELQUA_LEAN_PACKAGES' >"$wanted"
    if cmp -s "$wanted" "$packages_stamp"; then
        return 0
    fi
    in_root bash -c 'source /zelqua/scripts/common.sh && install_test_packages'
    mv "$wanted" "$packages_stamp"
}

# One run at a time: a second one would unmount the first one's trees.
prepare() {
    mkdir -p "$base"
    exec {lock}>"$base/lock"
    flock "$lock"
    [[ -f "$root_stamp" ]] || make_root
    mount_root
    install_packages
}

# The tree and what its tests leave in /tmp are the root's own: the tests
# start each run with an empty /tmp, as on a fresh machine. The tree is the
# test preset's, in the root's /build/test, since the clone is read-only there.
test_tree() {
    prepare
    find "$root/tmp" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system {} +
    # shellcheck disable=SC2016 # expanded inside the root
    in_root bash -c 'cd /zelqua &&
        cmake --preset test -B /build/test &&
        cmake --build /build/test --parallel "$(nproc)" &&
        ctest --test-dir /build/test --output-on-failure --parallel "$(nproc)"'
}

case "${1:-}" in
    prepare) prepare ;;
    test) test_tree ;;
    *)
        echo "usage: $0 prepare|test" >&2
        exit 2
        ;;
esac
