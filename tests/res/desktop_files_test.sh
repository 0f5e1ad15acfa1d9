#!/usr/bin/env bash
# Installs the build into a scratch tree laid out as the package lays it out
# under /usr and reads it as a desktop would: the menu entry and the AppStream
# description pass their validators (which also check that the description's
# launchable entry is there), the description without a single note even at
# the pedantic level, the entry starts an installed program, and every
# size the icon is drawn in lands in the hicolor folder of that size, under the
# name the menu entry asks for.
set -euo pipefail
build_dir="$1"
res_dir="$2"
# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
need_program desktop-file-validate appstreamcli identify

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
cmake --install "$build_dir" --prefix "$root/usr" >/dev/null

entries=("$root"/usr/share/applications/*.desktop)
((${#entries[@]} == 1)) || fail "expected one menu entry, found: ${entries[*]}"
entry="${entries[0]}"
desktop-file-validate "$entry"
# Zelqua has no web site, and a made-up address would be worse than none:
# AppStream 1.0's warning that the homepage is missing is the one note let
# through.
# Prints what appstreamcli found, or its whole report when it failed without
# a note to say why.
appstream_notes() {
    local report status=0 notes
    report="$(appstreamcli "$@" 2>&1)" || status=$?
    notes="$(grep -E '^ *[A-Z]: ' <<<"$report" | grep -v ': url-homepage-missing$' || true)"
    if [[ -z "$notes" && "$status" != 0 && "$report" != *url-homepage-missing* ]]; then
        notes="$report"
    fi
    printf '%s' "$notes"
}
notes="$(appstream_notes validate-tree --no-net "$root")"
[[ -z "$notes" ]] || fail "the installed tree's AppStream data is invalid: $notes"
notes="$(appstream_notes validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml)"
[[ -z "$notes" ]] || fail "appstreamcli leaves notes on the AppStream description: $notes"

program="$(sed -n 's/^Exec=//p' "$entry")"
program="${program%% *}"
[[ -x "$root/usr/bin/$program" ]] || fail "the menu entry starts $program, which is not installed"

icon="$(sed -n 's/^Icon=//p' "$entry")"
for drawn in "$res_dir"/zelqua-*.png; do
    size="${drawn##*-}"
    size="${size%.png}"
    installed="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [[ -f "$installed" ]] || fail "the ${size}-pixel icon is not installed as $installed"
    measured="$(identify -format '%wx%h' "$installed")"
    [[ "$measured" == "${size}x${size}" ]] || fail "$installed is $measured, not ${size}x${size}"
done
echo "desktop files: valid and complete"
