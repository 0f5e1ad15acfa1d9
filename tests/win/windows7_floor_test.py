#!/usr/bin/env python3
"""The Windows programs are for Windows 7 SP1 and later, as they declare.

Their PE headers give 6.1, Windows 7, as the oldest Windows (subsystem and
OS version) that they run on. And every import is one that Windows 7 SP1
has. No Windows 7 runs here, so its DLLs cannot be asked: the import tables
are read with objdump and held against two things that stand for it:
- the DLLs: each must be one that Windows 7 SP1 ships (no api-ms-win-* set,
  no Universal CRT, no shcore.dll, which came with Windows 8.1);
- the functions: a probe that takes the address of every imported name is
  compiled against MinGW-w64's headers for Windows 7 (_WIN32_WINNT and
  WINVER 0x0601), which declare only what Windows 7 has. A name that they
  refuse is a function of newer Windows. The C runtime's start-up entries,
  which no public header declares, are held against the list below instead.
The probe is first shown a function of Windows 10, which it must refuse.

  windows7_floor_test.py OBJDUMP COMPILER PROGRAM.exe...
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

# Windows 7 SP1's own DLLs that a program of ours may import, in lower case.
WINDOWS7_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll",
    "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll",
    "uxtheme.dll", "dwmapi.dll", "imm32.dll", "msimg32.dll", "version.dll",
    "winmm.dll", "ntdll.dll", "msvcrt.dll",
}

# What MinGW-w64's start-up code and its C runtime glue import from
# msvcrt.dll without a public declaration; msvcrt.dll has exported each since
# long before Windows 7.
CRT_START_UP = {
    "__getmainargs", "__wgetmainargs", "__initenv", "__winitenv", "__set_app_type",
    "_amsg_exit", "_initterm", "_commode", "__p__commode",
}

HEADERS = [
    "windows.h", "commctrl.h", "uxtheme.h", "shellapi.h", "excpt.h",
    "stdio.h", "stdlib.h", "string.h", "wchar.h", "locale.h", "errno.h", "signal.h",
    "setjmp.h", "process.h", "io.h", "fcntl.h", "math.h", "time.h", "ctype.h",
]

# A function that Windows 7 lacks (Windows 10 1607 brought it), which the
# probe must refuse for the check to mean anything.
NEWER_FUNCTION = "GetDpiForWindow"


# The PE header fields that name the oldest Windows, as objdump shows them.
FLOOR = {
    "MajorSubsystemVersion": "6", "MinorSubsystemVersion": "1",
    "MajorOSystemVersion": "6", "MinorOSystemVersion": "1",
}


def headers_of(objdump, program):
    return subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                          text=True).stdout


def floor_faults(headers):
    """The header fields that declare another Windows than 7, with what they say."""
    declared = dict(re.findall(r"^(\w+Version)\s+(\S+)$", headers, re.MULTILINE))
    return [f"{field} {declared.get(field, 'missing')}, not {wanted}"
            for field, wanted in FLOOR.items() if declared.get(field) != wanted]


def imports_of(headers):
    """The program's imports: DLL name -> imported names."""
    imports, dll = {}, None
    for line in headers.splitlines():
        found = re.match(r"\s*DLL Name: (\S+)", line)
        if found:
            dll = found.group(1)
            imports.setdefault(dll, [])
        elif dll is not None:
            entry = re.match(r"\s*[0-9a-f]+\s+(\d+)\s+(\S+)\s*$", line)
            if entry:
                imports[dll].append(entry.group(2))
            elif "<none>" in line:
                imports[dll].append(line.split()[-1])
            elif not line.strip():
                dll = None
    return imports


def refused_names(compiler, names):
    """The names that the Windows 7 headers do not declare, and the compiler's words.

    A name that a header makes a macro is declared; data of the C runtime is
    reached so, through the import table."""
    probe = "".join(f"#include <{header}>\n" for header in HEADERS)
    probe += "void probe(void) {\n    const void *import;\n"
    probe += "".join(f"#ifndef {name}\n    import = (const void *)&{name};\n#endif\n"
                     for name in names)
    probe += "    (void)import;\n}\n"
    with tempfile.TemporaryDirectory() as scratch:
        source = Path(scratch, "windows7_probe.c")
        source.write_text(probe)
        compiled = subprocess.run(
            [compiler, "-x", "c", "-fsyntax-only", "-fmax-errors=0", "-w",
             "-D_WIN32_WINNT=0x0601", "-DWINVER=0x0601", str(source)],
            capture_output=True, text=True)
    errors = [line for line in compiled.stderr.splitlines() if " error: " in line]
    undeclared = re.compile(r"['‘]([A-Za-z_][A-Za-z0-9_]*)['’] undeclared")
    others = [error for error in errors if not undeclared.search(error)]
    if others or (compiled.returncode != 0 and not errors):
        sys.exit(f"the probe did not compile for another reason:\n{compiled.stderr}")
    return {undeclared.search(error).group(1) for error in errors}, compiled.stderr


def check_program(objdump, compiler, program):
    """Prints what does not hold for Windows 7 SP1, or what holds; true on a fault."""
    headers = headers_of(objdump, program)
    faults = [f"declares {fault}" for fault in floor_faults(headers)]
    imports = imports_of(headers)
    if not imports:
        faults.append("has no import table")
    names = set()
    for dll, functions in sorted(imports.items()):
        if dll.lower() not in WINDOWS7_DLLS:
            faults.append(f"imports {dll}, which Windows 7 SP1 does not have")
        if any(function.isdigit() or function == "<none>" for function in functions):
            faults.append(f"imports from {dll} by number")
        names.update(function for function in functions
                     if not (dll.lower() == "msvcrt.dll" and function in CRT_START_UP))
    refused, words = refused_names(compiler, sorted(names)) if names else (set(), "")
    faults += [f"imports {name}, which Windows 7's headers do not declare"
               for name in sorted(refused)]
    for fault in faults:
        print(f"{program} {fault}", file=sys.stderr)
    if refused:
        print(words, file=sys.stderr)
    if not faults:
        total = sum(len(functions) for functions in imports.values())
        print(f"{Path(program).name}: for Windows 6.1 and later; {total} functions imported "
              f"from {', '.join(sorted(imports))}")
    return bool(faults)


def main():
    objdump, compiler, *programs = sys.argv[1:]
    if not programs:
        sys.exit(__doc__)

    refused, words = refused_names(compiler, [NEWER_FUNCTION])
    if refused != {NEWER_FUNCTION}:
        sys.exit(f"the Windows 7 headers do not refuse {NEWER_FUNCTION}:\n{words}")

    faults = [check_program(objdump, compiler, program) for program in programs]
    sys.exit(1 if any(faults) else 0)


if __name__ == "__main__":
    main()
