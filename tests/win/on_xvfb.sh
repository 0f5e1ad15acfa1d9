#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: Wine needs a display to
# make windows, even ones that are never shown.
#
#   on_xvfb.sh COMMAND...
set -euo pipefail
# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
start_virtual_display 1280x1024
"$@"
