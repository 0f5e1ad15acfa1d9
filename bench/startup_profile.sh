#!/usr/bin/env bash
# Counts the instructions that zelqua, the bare window and the Ming-face label
# of the startup benchmark carry out from exec to the first paint (and the
# short way out after it), under valgrind's callgrind, and prints their ratios
# and where zelqua's go. Instruction counts do not depend on what else the
# machine is doing, so they show a change that the timed benchmark, on a busy
# machine, would lose in its noise.
# Usage: bench/startup_profile.sh [BUILD_DIR] [OUTPUT_DIR]
# OUTPUT_DIR keeps the callgrind files for callgrind_annotate.
set -euo pipefail
build="${1:-build/test}"
output="${2:-$(mktemp -d)}"
command -v valgrind >/dev/null || {
    echo "valgrind is needed (Debian package valgrind)" >&2
    exit 1
}
if [[ -z "${DISPLAY:-}" ]]; then
    # shellcheck source=../tests/lib/xvfb.sh source-path=SCRIPTDIR
    source "$(dirname "${BASH_SOURCE[0]}")/../tests/lib/xvfb.sh"
    trap stop_xvfb_session EXIT
    start_virtual_display 1280x1024
fi
mkdir -p "$output"

# instructions NAME PROGRAM: profiles the program and prints its total.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$output/$1.out" "$2" >/dev/null \
        2>"$output/$1.log" || {
        cat "$output/$1.log" >&2
        exit 1
    }
    sed -nE 's/.*Collected : ([0-9]+)/\1/p' "$output/$1.log"
}

# inclusive NAME FUNCTION: the instructions spent in FUNCTION and what it
# calls, in millions.
inclusive() {
    callgrind_annotate --inclusive=yes --threshold=100 "$output/$1.out" 2>/dev/null |
        grep -F -- "$2" | grep -v '=>' | head -n 1 |
        awk '{ gsub(",", "", $1); count = $1 } END { printf "%.1f", count / 1e6 }'
}

zelqua="$(instructions zelqua "$build/bench/zelqua_startup_probe")"
bare="$(instructions bare "$build/bench/bare_window_probe")"
ming="$(instructions ming "$build/bench/ming_label_probe")"
awk -v z="$zelqua" -v b="$bare" -v m="$ming" 'BEGIN {
    printf "instructions: zelqua %.1f M, bare window %.1f M, Ming label %.1f M\n", z / 1e6, b / 1e6, m / 1e6
    printf "zelqua against the bare window %.2fx, against the Ming label %.2fx\n", z / b, z / m
}'

# Millions of instructions in parts of the start-up, each with what it calls
# (the parts overlap: a font engine is loaded inside the first paint).
echo "where they go (M instructions, zelqua / Ming label):"
parts=(
    "font engines loaded:QFontDatabasePrivate::loadEngine("
    "  their rendering settings:QFontconfigDatabase::setupFontEngine("
    "  fallback faces sorted:QFontconfigDatabase::fallbacksForFamily("
    "fontconfig loaded:FcInitLoadConfigAndFonts"
    "Wine's Tahoma added:FcConfigAppFontAddFile"
    "the line edit made:QLineEdit::QLineEdit(QWidget"
    "glyphs drawn:QFontEngineFT::loadGlyphFor("
    "images read (group box frame):QImageReader::read()"
    "plugins loaded:dlopen_doit"
    "icon handed to X:QXcbWindow::setWindowIcon("
    "group box painted:QGroupBox::paintEvent("
    "buttons painted:QPushButton::paintEvent("
)
for part in "${parts[@]}"; do
    printf '  %-40s %6s / %s\n' "${part%%:*}" \
        "$(inclusive zelqua "${part#*:}")" "$(inclusive ming "${part#*:}")"
done
echo "callgrind files: $output"
