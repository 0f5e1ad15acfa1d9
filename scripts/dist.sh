#!/usr/bin/env bash
# The release tarball: zelqua-VERSION.tar.xz, made with git archive from a tag
# (or any revision), with its SHA-256 sum beside it in zelqua-VERSION.tar.xz.sha256.
# VERSION is the newest release in that revision's CHANGELOG.md, and a tag
# vVERSION must name that very release. The same revision gives the same
# bytes: git archive stamps every member with the commit's time, and xz packs
# on one thread.
#
# The tests pack the work tree instead: its tracked files as they are now,
# changed or not, through an index and object store of their own, so that
# the repository itself is not written to.
#
#   scripts/dist.sh [REVISION [FOLDER]]   by default v<newest release>, into build/dist
#   scripts/dist.sh --work-tree [FOLDER]
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$(realpath -m "${2:-$source_dir/build/dist}")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

if [[ "${1:-}" == --work-tree ]]; then
    GIT_ALTERNATE_OBJECT_DIRECTORIES="$(git -C "$source_dir" rev-parse --path-format=absolute --git-path objects)"
    export GIT_OBJECT_DIRECTORY="$scratch/objects" GIT_INDEX_FILE="$scratch/index" GIT_ALTERNATE_OBJECT_DIRECTORIES
    mkdir "$GIT_OBJECT_DIRECTORY"
    git -C "$source_dir" read-tree HEAD
    git -C "$source_dir" add --update
    set -- "$(git -C "$source_dir" write-tree)" "${@:2}"
fi

# newest_release REVISION: prints the newest release in that revision's changelog.
newest_release() {
    git -C "$source_dir" show "$1:CHANGELOG.md" >"$scratch/CHANGELOG.md"
    python3 -B "$source_dir/cmake/changelog.py" "$scratch/CHANGELOG.md" - \
        "$scratch/debian/changelog" "$scratch/releases.xml" | cut -d';' -f1
}

revision="${1:-v$(newest_release HEAD)}"
git -C "$source_dir" rev-parse --verify --quiet "$revision^{tree}" >/dev/null ||
    { echo "no revision $revision here (a tag is made as docs/releasing.md says)" >&2; exit 1; }
version="$(newest_release "$revision")"
if [[ "$revision" == v[0-9]* && "$revision" != "v$version" ]]; then
    echo "$revision names release ${revision#v}, but its changelog's newest release is $version" >&2
    exit 1
fi

name="zelqua-$version"
mkdir -p "$folder"
git -C "$source_dir" archive --format=tar --prefix="$name/" "$revision" | xz -9 -T1 >"$scratch/$name.tar.xz"
mv "$scratch/$name.tar.xz" "$folder/"
(cd "$folder" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
echo "$folder/$name.tar.xz"
