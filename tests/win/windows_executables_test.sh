#!/usr/bin/env bash
# Reads the headers of each Windows executable. It fails on any imported DLL
# that is not part of Windows itself: a program that needs the compiler's
# runtime DLLs (libstdc++, libgcc, winpthread) starts on the build machine and
# nowhere else. It fails too where the program gives up a hardening that
# Windows offers: a randomised base address (on 64-bit Windows from the whole
# 64-bit range) and data that cannot be run as code.
# Usage: windows_executables_test.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump="$1"
shift

# Windows' own DLLs, in lower case; the api-ms-win-* sets are Windows' too.
windows_dlls=(
    kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll
    ole32.dll oleaut32.dll shlwapi.dll uxtheme.dll dwmapi.dll imm32.dll msimg32.dll
    version.dll winmm.dll shcore.dll ntdll.dll msvcrt.dll ucrtbase.dll
)

# check_hardening PROGRAM HEADERS
check_hardening() {
    local wanted=(DYNAMIC_BASE NX_COMPAT) flag
    # 020b is the magic number of a 64-bit (PE32+) image.
    if grep -q '^Magic[[:space:]]*020b' <<<"$2"; then
        wanted+=(HIGH_ENTROPY_VA)
    fi
    for flag in "${wanted[@]}"; do
        if ! grep -qx "[[:space:]]*$flag" <<<"$2"; then
            echo "$1 is built without $flag" >&2
            failed=1
        fi
    done
}

failed=0
for program in "$@"; do
    headers="$("$objdump" -p "$program")"
    check_hardening "$program" "$headers"
    imports="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")"
    [[ -n "$imports" ]] || { echo "$program: no import table found" >&2; failed=1; }
    while read -r dll; do
        [[ -n "$dll" ]] || continue
        lower="${dll,,}"
        if [[ "$lower" != api-ms-win-* && " ${windows_dlls[*]} " != *" $lower "* ]]; then
            echo "$program imports $dll, which is not part of Windows" >&2
            failed=1
        fi
    done <<<"$imports"
    echo "$(basename "$program"): $(tr '\n' ' ' <<<"$imports")"
done
exit "$failed"
