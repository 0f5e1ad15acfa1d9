# shellcheck shell=bash
# Sourced by what runs programs in a root of their own (the Debian 13 root,
# the package test's throw-away root).

# mount_machine_trees ROOT: this machine's /proc, /sys and /dev inside ROOT,
# as its programs and package scripts expect them. Whatever is later
# unmounted inside stays mounted here.
mount_machine_trees() {
    mount -t proc proc "$1/proc"
    local tree
    for tree in sys dev; do
        mount --rbind "/$tree" "$1/$tree"
        mount --make-rslave "$1/$tree"
    done
}
