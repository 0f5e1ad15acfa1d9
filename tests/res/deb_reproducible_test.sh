#!/usr/bin/env bash
# Builds the package twice, side by side, from two copies of the sources in
# two different folders under two different umasks, with the same
# SOURCE_DATE_EPOCH, and requires the two .deb files to be the same byte for
# byte. Only what the package holds is built, and ccache is kept out of it:
# a cached object made in the other folder would hide a path that leaks.
set -euo pipefail
source_dir="$1"
# shellcheck source=package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/package.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export SOURCE_DATE_EPOCH=1797292800 CCACHE_DISABLE=1

copy="$scratch/elsewhere/zelqua-copy"
mkdir -p "$copy"
tar -C "$source_dir" --exclude='./build*' --exclude=./out --exclude=./.git -cf - . | tar -C "$copy" -xf -

# build_package SOURCE BUILD UMASK: configures, builds and packs; the .deb
# lands in BUILD/package.
build_package() {
    local source="$1" build="$2"
    umask "$3"
    mkdir -p "$build"
    {
        cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER= \
            -DZELQUA_BUILD_TESTS=OFF -DZELQUA_BUILD_BENCH=OFF &&
            cmake --build "$build" --parallel 1
    } >"$build.log" 2>&1 || { cat "$build.log" >&2; fail "the build in $build failed"; }
    make_package "$build" "$build/package"
}

build_package "$source_dir" "$scratch/first" 022 &
first=$!
build_package "$copy" "$scratch/second/build-tree" 002 &
second=$!
wait "$first" || fail "the first build failed"
wait "$second" || fail "the second build failed"

debs=("$scratch"/first/package/zelqua_*.deb "$scratch"/second/build-tree/package/zelqua_*.deb)
sha256sum "${debs[@]}"
if ! cmp -s "${debs[@]}"; then
    for i in 0 1; do
        mkdir "$scratch/unpacked$i"
        dpkg-deb -R "${debs[$i]}" "$scratch/unpacked$i"
        (cd "$scratch/unpacked$i" && find . -printf '%M %u %g %p\n' | sort >../listing$i)
    done
    diff "$scratch/listing0" "$scratch/listing1" >&2 || true
    diff -r "$scratch/unpacked0" "$scratch/unpacked1" >&2 || true
    fail "the two packages differ"
fi
echo "deb reproducible: both builds made the same package"
