# shellcheck shell=bash
# Sourced by the package test: a throw-away root to install a package in.
# It is this system's root file system under an overlay whose changes go to a
# scratch folder, so apt-get and dpkg there find every dependency already
# installed, and this system's own dpkg database stays as it was.

# shellcheck source=../../scripts/chroot.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/chroot.sh"

# make_throwaway_root DIR: mounts the root in a scratch folder in DIR (the
# build tree) and leaves its path in `root`; it is unmounted and removed when
# the test ends, however it ends: the test command stopping it included.
make_throwaway_root() {
    throwaway_scratch="$(mktemp -d -p "$1" throwaway-root.XXXXXX)"
    trap remove_throwaway_root EXIT
    mkdir "$throwaway_scratch"/{changes,work,root}
    root="$throwaway_scratch/root"
    mount -t overlay overlay \
        -o "lowerdir=/,upperdir=$throwaway_scratch/changes,workdir=$throwaway_scratch/work" "$root"
    mount_machine_trees "$root"
}

# What the package's installation or the program left running inside is
# ended first, so that the root can be unmounted. The scratch folder is
# removed only once nothing is mounted in it any more: a recursive removal
# must never reach this system's /dev or /sys.
remove_throwaway_root() {
    stop_processes_under "$root"
    umount -R "$root" && rm -rf --one-file-system "$throwaway_scratch"
}
