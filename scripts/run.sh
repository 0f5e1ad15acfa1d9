#!/usr/bin/env bash
# Installs what is missing, builds, and opens Zelqua's window. Where there is
# no display, the window runs on a virtual one (Xvfb) instead: a screenshot of
# it is saved once it is up, and it runs until interrupted (Ctrl+C).
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_run_packages
build_preset run

zelqua="$ZELQUA_BUILD/run/ui/zelqua"
if [[ -n "${DISPLAY:-}" ]]; then
    echo "Opening Zelqua's window on display $DISPLAY; 退出 (Exit) or the close button ends it."
    exec "$zelqua"
fi

echo "There is no display here (DISPLAY is empty), so the window runs on a virtual display (Xvfb)."
exec bash "$ZELQUA_ROOT/scripts/screenshot.sh" --keep "$zelqua" "$ZELQUA_BUILD/run/zelqua-window.png"
