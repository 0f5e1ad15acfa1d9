#!/usr/bin/env bash
# Packs the build and runs lintian on the package as a distribution's
# reviewer would, pedantic and informational tags included: any tag at all
# fails the test.
set -euo pipefail
build_dir="$1"
# shellcheck source=package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/package.sh"
need_program lintian cpack

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
make_package "$build_dir" "$scratch/package"

as_root=()
if [[ "$(id -u)" == 0 ]]; then
    as_root=(--allow-root)
fi
report="$(lintian "${as_root[@]}" -I -E --pedantic "$deb" 2>&1)" ||
    fail "lintian failed: $report"
[[ -z "$report" ]] || fail "lintian reports: $report"
echo "lintian: no tags on $(basename "$deb")"
