#!/usr/bin/env bash
# zelqua reads nothing of its own: from start to Exit it opens no file that a
# bare Qt window does not open as well, apart from system files that Qt and
# its libraries open for what zelqua shows and does (fonts, image format
# plugins for the error box's icon, the keyboard's compose table, cursors, the
# icon theme, Qt's own texts in Chinese).
# Both programs run under strace on a virtual display; zelqua is given a query
# and an error box before it is closed, so those paths are covered too.
#
#   files_opened_test.sh ZELQUA_BINARY BARE_WINDOW_BINARY
set -euo pipefail
zelqua="$1"
bare="$2"
# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
trap stop_xvfb_session EXIT
need_program strace
load_form_facts

# opened_files PREFIX: the paths that the traced threads opened successfully.
# Each thread has a log of its own (strace -ff), so that no call is split
# across lines by another thread's.
opened_files() {
    cat "$1".* | grep -E 'open(at|at2)?\(' | grep -v ' = -1 ' |
        sed -E 's/^[^"]*"([^"]*)".*$/\1/' | sort -u
}

start_virtual_display 1280x1024

# The bare window ends itself once it has painted.
timeout 60 strace -ff -qq -e trace=open,openat,openat2,creat -o "$xvfb_scratch/trace-bare" "$bare" >/dev/null 2>&1 ||
    fail "the bare window did not run"

# Its output goes to a file, so that a program left behind by a failure cannot
# hold the test's own output open.
start_program strace -ff -qq -e trace=open,openat,openat2,creat -o "$xvfb_scratch/trace-zelqua" \
    "$zelqua" >"$xvfb_scratch/zelqua.out" 2>&1
window="$(wait_for_window "$form_caption_pattern")"
# Year field, Query, then blanks only, whose conversion error opens the box.
edit=("$form_Edit1_centre_x" "$form_Edit1_centre_y")
query=("$form_Button1_centre_x" "$form_Button1_centre_y")
click "$window" "${edit[@]}"
xdotool type --window "$window" 2000
click "$window" "${query[@]}"
click "$window" "${edit[@]}"
xdotool key --window "$window" ctrl+a BackSpace space
click "$window" "${query[@]}"
box="$(wait_for_window '^zelqua$')"
xdotool windowfocus --sync "$box" key Return
click "$window" "$form_Button2_centre_x" "$form_Button2_centre_y"
wait_for_exit "$program_pid"

opened_files "$xvfb_scratch/trace-bare" >"$xvfb_scratch/bare.files"
opened_files "$xvfb_scratch/trace-zelqua" >"$xvfb_scratch/zelqua.files"
extra="$(comm -23 "$xvfb_scratch/zelqua.files" "$xvfb_scratch/bare.files")"
echo "opened by zelqua and not by the bare window:"
sed 's/^/  /' <<<"$extra"

system_files='^(/usr/lib/|/lib/|/usr/share/(fonts|wine/fonts|X11|icons|zoneinfo|qt6/translations)/|/var/cache/fontconfig/|/etc/fonts/|/etc/localtime$)'
unexpected="$(grep -vE "$system_files" <<<"$extra" || true)"
[[ -z "$unexpected" ]] || fail "zelqua opened files of its own: $unexpected"
echo "files opened: nothing of zelqua's own"
