#!/usr/bin/env bash
# A Wine prefix like the run's (scripts/wine.sh) in which Wine reports
# Windows 7 SP1, for the tests that run the programs there:
#   windows7_prefix.sh PREFIX
set -euo pipefail
# shellcheck source=../../scripts/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine.sh"
# shellcheck source=../lib/testlib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
prefix="$1"

create_wine_prefix "$prefix"
WINEPREFIX="$prefix" "$wine_loader" winecfg -v win7
version="$(WINEPREFIX="$prefix" "$wine_loader" cmd /c ver | tr -d '\r' | grep -v '^$')"
WINEPREFIX="$prefix" "$wine_server" -w
compare "the Windows that Wine reports" "Microsoft Windows 6.1.7601" "$version"
echo "$prefix: $version"
