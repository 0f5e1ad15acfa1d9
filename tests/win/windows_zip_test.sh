#!/usr/bin/env bash
# Checks what a user unpacks from the portable zip: one folder named like the
# zip, holding exactly the two programs, README.txt and LICENSE.txt, the texts
# with CRLF line ends for Notepad, README.txt in Chinese and English behind a
# UTF-8 byte-order mark, and the programs stripped.
# Usage: windows_zip_test.sh ZIP OBJDUMP
set -euo pipefail
zip="$(realpath "$1")" objdump="$2"
name="$(basename "$zip" .zip)"

# shellcheck source=../lib/testlib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/../lib/testlib.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

actual="$(cmake -E tar tf "$zip" | sort)"
wanted="$(printf "$name/%s\n" LICENSE.txt README.txt zelqua-query.exe zelqua.exe | sort)"
if [[ "$actual" != "$wanted" ]]; then
    printf '%s\n' "$name.zip holds:" "$actual" "but should hold:" "$wanted" >&2
    exit 1
fi
(cd "$scratch" && cmake -E tar xf "$zip")
folder="$scratch/$name"

for text in README.txt LICENSE.txt; do
    lines="$(wc -l <"$folder/$text")"
    crlf="$(grep -c $'\r$' "$folder/$text" || true)"
    ((lines > 0 && crlf == lines)) || fail "$name.zip: $text has $crlf CRLF line ends in $lines lines"
done
[[ "$(head -c 3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" == efbbbf ]] ||
    fail "$name.zip: README.txt does not start with a UTF-8 byte-order mark"
readme="$(tr -d '\r' <"$folder/README.txt")"
for wanted_text in '[中文]' '[English]' 'zelqua-query.exe' 'echo 2000| zelqua-query.exe' \
    "${name#zelqua-}" 'LICENSE.txt' 'Windows 7 SP1'; do
    grep -qF -- "$wanted_text" <<<"$readme" || fail "$name.zip: README.txt does not say '$wanted_text'"
done
! grep -q '@[A-Z_]*@' <<<"$readme" || fail "$name.zip: README.txt has a placeholder left: $(grep -o '@[A-Z_]*@' <<<"$readme")"

for program in zelqua.exe zelqua-query.exe; do
    ! "$objdump" -h "$folder/$program" | grep -q '\.debug_' || fail "$name.zip: $program is not stripped"
done
echo "$name.zip: $(tr '\n' ' ' <<<"$actual")"
