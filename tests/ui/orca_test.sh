#!/usr/bin/env bash
# The window as a blind person meets it: the real Orca screen reader on a
# D-Bus session and AT-SPI bus of the test's own, on Xvfb with openbox. What
# Orca says is read from its debug output, which logs every utterance whether
# or not a speech synthesizer is there to voice it: without a sound device
# the speech server refuses to start, and Orca logs tracebacks for that and
# goes on. Orca writes that output in blocks to a file but line by line to a
# terminal, so it writes to the terminal that `script` gives it, and `script`
# copies it to the log at once.
#
# Checks that the year field is announced with its caption when it takes the
# focus; that an answer is spoken after a query by keyboard (space, and Enter
# on the focused button) and by mouse, the same answer twice in a row twice,
# with the focus left on the button; that flat review reads the answer again
# beside its caption; and that the error box is read with its message and its
# button in Chinese, and that OK puts the focus back on 查询. Then Enter on
# 退出 ends the program.
#
#   orca_test.sh ZELQUA_BINARY
set -euo pipefail

# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"
need_program dbus-run-session dbus-update-activation-environment orca openbox script
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "the AT-SPI bus (at-spi2-core) is not installed"
# The error box's button is Qt's own, in Chinese only where Qt's texts are.
[[ -f /usr/share/qt6/translations/qtbase_zh_CN.qm ]] ||
    skip "Qt's texts in Chinese are not installed (qt6-translations-l10n)"

# A private session bus, on which the AT-SPI bus is started on demand: nothing
# of the desktop the test runs in is seen or touched.
if [[ -z "${ZELQUA_ORCA_TEST_BUS:-}" ]]; then
    exec env ZELQUA_ORCA_TEST_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
zelqua="$1"

# shellcheck source=../lib/xvfb.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xvfb.sh"
scratch="$xvfb_scratch"
load_form_facts

# Orca's settings and caches, the AT-SPI bus's socket and the settings store
# all stay inside the scratch folder.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" GSETTINGS_BACKEND=memory
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export LANG=C.UTF-8
unset LC_ALL LANGUAGE
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

orca_log="$scratch/orca.log"
# Dumps what Orca said, for a failure's reader.
show_speech() {
    echo "--- Orca said:" >&2
    spoken >&2 || true
}
fail_with_speech() {
    show_speech
    grep -E -m 10 'Traceback|Error|another' "$orca_log" >&2 || true
    fail "$@"
}

# spoken: every utterance so far, one a line.
spoken() {
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\s*\[\?{.*$/\1/p" "$orca_log" 2>/dev/null
}

heard=0
# expect_spoken TEXT...: waits until each text has been spoken, in this order,
# after what earlier calls found.
expect_spoken() {
    local text tries line
    for text in "$@"; do
        for ((tries = 0; ; tries++)); do
            line="$(spoken | tail -n +$((heard + 1)) | grep -nF -m 1 -- "$text" | cut -d: -f1)" || true
            if [[ -n "$line" ]]; then
                heard=$((heard + line))
                break
            fi
            ((tries < 200)) || fail_with_speech "Orca did not say \"$text\""
            sleep 0.1
        done
    done
}

# Orca 43 names a button's role "push button", Orca 48 "button" alone.
# learn_button_role LABEL: waits until the button LABEL has been spoken with
# either name, and keeps that name in $button for every button after it.
button=""
learn_button_role() {
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        button="$(spoken | tail -n +$((heard + 1)) | grep -oE -m 1 -- "$1 (push )?button" | cut -d' ' -f2-)" || true
        [[ -n "$button" ]] && return 0
        sleep 0.1
    done
    fail_with_speech "Orca did not say \"$1\" as a button"
}

# set_mark, then not_spoken_since_mark TEXT: TEXT was not among the
# utterances that expect_spoken passed over since the mark.
mark=0
set_mark() { mark=$heard; }
not_spoken_since_mark() {
    if spoken | sed -n "$((mark + 1)),${heard}p" | grep -qF -- "$1"; then
        fail_with_speech "Orca said \"$1\" where it should not"
    fi
}

# Orca will not start while another Orca of the same user runs anywhere on the
# machine, so one that a test leaves behind would fail the next: Orca and
# `script` are ended here, with SIGKILL when SIGTERM does not end them soon.
script_pid=""
stop_orca() {
    local pid
    for pid in $(pgrep -P "$script_pid" 2>/dev/null) $script_pid; do
        kill "$pid" 2>/dev/null || true
        timeout 5 tail --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
}
trap 'stop_orca; stop_xvfb_session' EXIT

# other_orcas: prints the ids of running Orcas of this user, as Orca checks.
other_orcas() { pgrep -u "$(id -u)" -x orca || true; }
no_other_orca() { [[ -z "$(other_orcas)" ]]; }
wait_for_no_other_orca() {
    within_seconds 30 no_other_orca ||
        fail "another Orca of this user keeps running: $(other_orcas | tr '\n' ' ')"
}

start_virtual_display 1280x1024
# What the bus starts on demand (the AT-SPI bus) gets the scratch folders too.
dbus-update-activation-environment DISPLAY HOME XDG_RUNTIME_DIR GSETTINGS_BACKEND \
    XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME LANG
start_program openbox 2>"$scratch/openbox.log"
wait_for_no_other_orca
script -qfec "orca --user-prefs '$scratch/orca-prefs' --debug-file /dev/tty" "$orca_log" \
    </dev/null >/dev/null 2>&1 &
script_pid=$!
expect_spoken "Screen reader on."

show_on_failure "$scratch/zelqua.log"
start_program "$zelqua" 2>"$scratch/zelqua.log"
program="$program_pid"
window="$(wait_for_window "$form_caption_pattern")"

# The window opens with the focus in the year field, read with its caption.
expect_spoken "$form_caption" "$form_Label1_text text"

leap="你录入的年份是闰年！"
common="你录入的年份不是闰年！"

# Keyboard: type, Tab to 查询, space. The same answer again is news again.
xdotool type --delay 20 2000
xdotool key Tab
learn_button_role "$form_Button1_text"
expect_spoken "$form_Button1_text $button"
xdotool key space
expect_spoken "$leap"
xdotool key space
expect_spoken "$leap"
echo "2000, by keyboard, twice: Orca said \"$leap\" each time"

# The answer can be read again: flat review, one line up from the buttons'.
xdotool key KP_Up
expect_spoken "$form_Button1_text $form_Button2_text"
xdotool key KP_Home
expect_spoken "$form_Label2_text $leap"
xdotool key KP_Subtract

# The focus stayed on 查询: Tab goes on to 退出 and back.
set_mark
xdotool key Tab
expect_spoken "$form_Button2_text $button"
xdotool key shift+Tab
expect_spoken "$form_Button1_text $button"
not_spoken_since_mark "$leap"

# Mouse: the answer is spoken without anything moving the focus to it.
xdotool key shift+Tab
expect_spoken "$form_Label1_text"
xdotool key ctrl+a BackSpace
xdotool type --delay 20 1900
# Orca sees each key before the program does, and a click could overtake
# them: Tab, heard on 查询, says that the digits have arrived.
xdotool key Tab
expect_spoken "$form_Button1_text $button"
click "$window" "$form_Button1_centre_x" "$form_Button1_centre_y"
expect_spoken "$common"
echo "1900, by mouse: Orca said \"$common\""

# Three blanks end in the error box, pressed with Enter on the focused 查询.
xdotool key shift+Tab
expect_spoken "$form_Label1_text"
xdotool key ctrl+a BackSpace
xdotool type --delay 20 '   '
xdotool key Tab
expect_spoken "$form_Button1_text $button"
xdotool key Return
expect_spoken "'   ' is not a valid floating point value." "确定 $button"
echo "three blanks: Orca read the error box: \"'   ' is not a valid floating point value.\", \"确定 $button\""

# OK returns to the window with the focus on 查询 again (Orca 43 names the
# window first, Orca 48 only the button); Enter on the focused 退出 ends the
# program.
xdotool key Return
expect_spoken "$form_Button1_text $button"
xdotool key Tab
expect_spoken "$form_Button2_text $button"
xdotool key Return
wait_for_exit "$program"
echo "Enter on 退出 ended the program"
