#!/usr/bin/env bash
# Pipes a handful of entries through the console tool and compares its output
# byte for byte: tabs and CRs stay part of an entry, the last line may lack
# its LF, and every kind of answer appears once.
set -euo pipefail
tool=("$@") # the program, after whatever runs it (Wine for a Windows build)

actual="$(mktemp)"
expected="$(mktemp)"
trap 'rm -f "$actual" "$expected"' EXIT

printf '2000\n\n-\n1.5\n2147483648\n-0\n1900\n   \n2000\t\n2000\r\n -2001 ' | "${tool[@]}" >"$actual"

printf '%s\n' \
    $'blue\t你录入的年份是闰年！' \
    $'red\t请录入要查询的年份！' \
    $'red\t请录入完整份！' \
    $'red\t不能录入整数外的字符！' \
    $'red\t您录入的年份超限了！' \
    $'red\t不存在0年这个年份！' \
    $'red\t你录入的年份不是闰年！' \
    $'error\t\'   \' is not a valid floating point value' \
    $'error\t\'2000\t\' is not a valid floating point value' \
    $'error\t\'2000\r\' is not a valid floating point value' \
    $'blue\t你录入的年份是闰年！' >"$expected"

if ! cmp -s "$expected" "$actual"; then
    echo "zelqua-query output differs from what was expected:" >&2
    diff <(od -c "$expected") <(od -c "$actual") >&2 || true
    exit 1
fi
echo "zelqua-query console: output matches"
