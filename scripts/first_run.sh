#!/usr/bin/env bash
# The test command's first run on a new machine: a fresh Debian 12 root made
# with debootstrap under build/first-run (from the archive that this machine
# uses), a clean clone of REVISION (by default this clone's HEAD) in its
# /zelqua, and there what CI runs, `bash .ci/run`, as root, with CI=true and
# no input. Needs root. Each run starts from a new root; the last one's is
# kept for a look until the next run, its log in build/first-run/run.log.
# Runs side by side each need a folder of their own.
#
#   scripts/first_run.sh [REVISION [FOLDER]]
set -euo pipefail
# shellcheck source=common.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=chroot.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/chroot.sh"

base="$(realpath -m "${2:-$ZELQUA_BUILD/first-run}")"
root="$base/root"
revision="$(git -C "$ZELQUA_ROOT" rev-parse "${1:-HEAD}")"

# leave_root: nothing of the run stays running or mounted, however it ends.
# shellcheck disable=SC2317 # run by the trap
leave_root() {
    stop_processes_under "$root"
    unmount_under "$root"
}

# use_machine_sources: the root's apt reads the sources that the machine's
# apt reads, instead of the one line that debootstrap wrote.
use_machine_sources() {
    local file
    rm -f "$root/etc/apt/sources.list"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        if [[ -f "$file" ]]; then
            cp "$file" "$root$file"
        fi
    done
}

mkdir -p "$base"
exec {lock}>"$base/lock"
flock --nonblock "$lock" || { echo "another first run is using $base" >&2; exit 1; }
trap leave_root EXIT
install_missing --no-install-recommends -- debootstrap git
make_debian_root bookworm "$root" "$base/debootstrap.log"
# Whoever clones the project has git; nothing else of ours is there. What the
# machine trusts beside Debian's certificate authorities (a network's own,
# say) the root trusts too, as it uses the machine's name servers.
if [[ -d /usr/local/share/ca-certificates ]]; then
    cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
# As a machine installed afresh, the root takes its release's updates and
# security fixes: its apt sources are the machine's own.
use_machine_sources
in_root "$root" sh -c 'apt-get update -q && apt-get install -y -q git ca-certificates && update-ca-certificates' \
    >"$base/git-install.log" 2>&1 || { tail -n 20 "$base/git-install.log" >&2; exit 1; }
git clone --quiet --no-hardlinks "$ZELQUA_ROOT" "$root/zelqua"
git -C "$root/zelqua" checkout --quiet --detach "$revision"
mount_machine_trees "$root"
echo "First run of $revision in $root, its output also in $base/run.log"
start=$SECONDS
status=0
CI=true in_root "$root" bash -c 'cd /zelqua && bash .ci/run' </dev/null 2>&1 | tee "$base/run.log" ||
    status=$?
echo "First run $( ((status == 0)) && echo passed || echo "failed ($status)") in $(((SECONDS - start) / 60)) min"
exit "$status"
