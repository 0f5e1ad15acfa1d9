#!/usr/bin/env bash
# The C++ sources as .clang-format lays them out; clang-format prints each
# place that differs.
#
#   code_format_test.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format="$1"
cd "$2"
mapfile -d '' sources < <(find query form text console ui win web tests bench \
    -name node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
"$clang_format" --version
"$clang_format" --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} files as .clang-format lays them out"
