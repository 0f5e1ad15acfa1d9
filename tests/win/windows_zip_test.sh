#!/usr/bin/env bash
# Packs the build into its zip and checks what a user unpacks: one folder named
# like the zip, holding exactly the executables, the README and the licence
# (once the project has one).
# Usage: windows_zip_test.sh BUILD_DIR SOURCE_DIR ZIP_NAME PROGRAM.exe...
set -euo pipefail
build="$1" source="$2" name="$3"
shift 3

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
zip="$scratch/$name.zip"
[[ -f "$zip" ]] || { echo "cpack made no $name.zip" >&2; ls "$scratch" >&2; exit 1; }

expected=("$@" README.md)
[[ ! -f "$source/LICENSE" ]] || expected+=(LICENSE)
actual="$(cmake -E tar tf "$zip" | sort)"
wanted="$(printf "$name/%s\n" "${expected[@]}" | sort)"
if [[ "$actual" != "$wanted" ]]; then
    echo "$name.zip holds:" >&2
    echo "$actual" >&2
    echo "but should hold:" >&2
    echo "$wanted" >&2
    exit 1
fi
echo "$name.zip: $(tr '\n' ' ' <<<"$actual")"
