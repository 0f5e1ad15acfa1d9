#!/usr/bin/env bash
# zelqua's window reaches its first paint without loading an image format
# plugin: Qt loads every one of them (and libjpeg with one) as soon as it
# reads an image without being told its format, as Fusion reads its group box
# frame. The probe is the program's own entry, ended after the first paint;
# the dynamic loader lists every library it starts.
#
#   startup_plugins_test.sh ZELQUA_STARTUP_PROBE
set -euo pipefail
probe="$1"
# shellcheck source=../../scripts/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

start_virtual_display 1280x1024
LD_DEBUG=files LD_DEBUG_OUTPUT="$xvfb_scratch/loader" timeout 60 "$probe" >/dev/null ||
    fail "the window did not reach its first paint"

started="$(sed -n 's/.*calling init: //p' "$xvfb_scratch"/loader.*)"
[[ "$started" == *libQt6Widgets* ]] || fail "the loader listed no libraries: $started"
echo "libraries started from the program's start to its first paint:"
while read -r library; do echo "  $library"; done <<<"$started"
plugins="$(grep -E '/imageformats/|libjpeg' <<<"$started" || true)"
[[ -z "$plugins" ]] || fail "image format plugins loaded before the first paint: $plugins"
echo "first paint without image format plugins"
