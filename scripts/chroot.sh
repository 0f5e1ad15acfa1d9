# shellcheck shell=bash
# Sourced by what runs programs in a root of their own (the Debian 13 root,
# the first-run Debian 12 root, the package test's throw-away root).

# mount_machine_trees ROOT: this machine's /proc, /sys and /dev inside ROOT,
# as its programs and package scripts expect them. Whatever is later
# unmounted inside stays mounted here. ROOT itself is made a mount, as a
# machine's / is: a mount namespace made inside changes how its mounts
# propagate from there.
mount_machine_trees() {
    mountpoint -q "$1" || mount --bind "$1" "$1"
    mount -t proc proc "$1/proc"
    local tree
    for tree in sys dev; do
        mount --rbind "/$tree" "$1/$tree"
        mount --make-rslave "$1/$tree"
    done
}

# mounts_under DIR: prints the mount points at or below DIR, deepest first,
# including those that a root nested inside DIR mounted.
mounts_under() {
    local dir
    dir="$(realpath -m "$1")"
    awk -v dir="$dir" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo |
        sort -r -u
}

# unmount_under DIR: unmounts everything mounted at or below DIR.
unmount_under() {
    local mount_point
    while read -r mount_point; do
        umount "$mount_point" 2>/dev/null || umount -l "$mount_point"
    done < <(mounts_under "$1")
}

# processes_under DIR: prints the ids of the processes whose root is DIR or a
# folder inside it.
processes_under() {
    local dir process process_root
    dir="$(realpath -m "$1")"
    for process in /proc/[0-9]*; do
        process_root="$(readlink "$process/root" 2>/dev/null)" || continue
        if [[ "$process_root" == "$dir" || "$process_root" == "$dir"/* ]]; then
            echo "${process#/proc/}"
        fi
    done
}

# stop_processes_under DIR: ends what runs inside DIR, politely first, so
# that DIR can be unmounted.
stop_processes_under() {
    local tries left
    for ((tries = 0; tries < 50; tries++)); do
        mapfile -t left < <(processes_under "$1")
        ((${#left[@]} == 0)) && return 0
        kill "${left[@]}" 2>/dev/null || true
        sleep 0.1
    done
    mapfile -t left < <(processes_under "$1")
    ((${#left[@]} == 0)) || kill -KILL "${left[@]}" 2>/dev/null || true
}

# host_mirror: prints the address of the archive that this machine's own
# release comes from, as its apt sources (one-line or deb822) name it. Either
# kind of file may be missing.
host_mirror() {
    local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
    local deb822=(/etc/apt/sources.list.d/*.sources) mirrors
    mirrors="$(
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
    )" || true
    echo "${mirrors%%$'\n'*}"
}

# in_root ROOT COMMAND...: runs COMMAND inside ROOT in a bare environment.
in_root() {
    local root="$1"
    shift
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" "$@"
}

# make_debian_root SUITE ROOT LOG: a minimal Debian root of that release in
# ROOT, fresh, from the archive that this machine uses; debootstrap's output
# goes to LOG, whose end is shown if it fails.
make_debian_root() {
    local suite="$1" root="$2" log="$3" mirror
    mirror="$(host_mirror)"
    [[ -n "$mirror" ]] || { echo "no apt source for $ZELQUA_RELEASE found on this machine" >&2; return 1; }
    unmount_under "$root"
    rm -rf --one-file-system "$root"
    mkdir -p "$(dirname "$root")"
    echo "Making a Debian $suite root in $root from the archive that this machine uses"
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; return 1; }
    # Packages installed inside start no services: nothing is left running
    # inside once the tests end.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
}
