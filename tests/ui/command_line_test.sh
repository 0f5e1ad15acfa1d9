#!/usr/bin/env bash
# zelqua answers --help and --version on the terminal and ends with status 0,
# with no display at all: opening a window there would end it with an error.
#
#   command_line_test.sh ZELQUA
set -euo pipefail
zelqua="$1"
# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"

# arguments | what standard output holds
cases=(
    "--help|Usage: $zelqua"
    "-h|--version"
    "--version|zelqua (Zelqua) 1.1"
    "-v|zelqua (Zelqua) 1.1"
    "-platform xcb --version|zelqua (Zelqua) 1.1"
    "--bogus --help|Usage: $zelqua"
)
for case in "${cases[@]}"; do
    read -ra arguments <<<"${case%%|*}"
    expected="${case#*|}"
    output="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 \
        "$zelqua" "${arguments[@]}" 2>&1)" ||
        fail "zelqua ${arguments[*]} ended with status $?: $output"
    [[ "$output" == *"$expected"* ]] || fail "zelqua ${arguments[*]} printed: $output"
done

# The same program without those options does try the display. Its abort is
# reported inside the braces, which keep it out of the test's output.
status="$({ env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$zelqua" \
    >/dev/null 2>&1; echo "$?"; } 2>/dev/null)"
[[ "$status" != 0 ]] || fail "zelqua without a display ended with status 0: did it try the display?"
echo "--help and --version answered without a display"
