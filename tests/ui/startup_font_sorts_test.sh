#!/usr/bin/env bash
# zelqua's window reaches its first paint without fontconfig sorting every
# installed face (FcFontSort), which Qt has it do to find the fallback faces of
# a font that lacks characters: Tahoma's are the Ming face alone, and "宋体" is
# that face itself. Each sort costs start-up about as much as loading a font.
# The probe is the program's own entry, ended after the first paint; gdb stops
# it at every sort and prints where Qt asked for it.
#
#   startup_font_sorts_test.sh ZELQUA_STARTUP_PROBE
set -euo pipefail
probe="$1"
# shellcheck source=../../scripts/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

start_virtual_display 1280x1024
log="$xvfb_scratch/gdb.log"
cat >"$xvfb_scratch/gdb.commands" <<'COMMANDS'
set debuginfod enabled off
set breakpoint pending on
break FcFontSort
commands
bt 12
continue
end
break FcFontMatch
commands
silent
echo fontconfig matched a font\n
continue
end
run
COMMANDS
timeout 120 gdb -batch -nx -x "$xvfb_scratch/gdb.commands" --args "$probe" >"$log" 2>&1 || {
    cat "$log" >&2
    fail "gdb could not run the window"
}
grep -q 'exited normally' "$log" || {
    cat "$log" >&2
    fail "the window did not reach its first paint"
}
# Qt matches each font it loads through fontconfig, which shows that gdb did
# stop the window inside fontconfig.
grep -q 'fontconfig matched a font' "$log" || {
    cat "$log" >&2
    fail "gdb set no breakpoint in fontconfig"
}
if grep -q '^#0 .*FcFontSort' "$log"; then
    grep '^#' "$log" >&2
    fail "fontconfig sorted the installed faces before the first paint (backtraces above)"
fi
echo "first paint without a sort of the installed faces"
