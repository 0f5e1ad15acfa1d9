#!/usr/bin/env python3
"""Reads a build's compile_commands.json and says whether every translation
unit was compiled with FORTIFY in effect: optimised (the last -O is not -O0)
and with _FORTIFY_SOURCE defined to 1 or more and not undefined after. The
flags are the build's own, whoever chose them: the build type's, or a
distribution's CPPFLAGS and CXXFLAGS.

    fortify_check.py COMPILE_COMMANDS

Exits 0 when every unit is fortified, 1 naming those that are optimised but
not fortified, and 77 when no unit is optimised at all (a Debug build), where
FORTIFY has nothing to do.
"""

import json
import shlex
import sys


def preprocessor_arguments(arguments):
    """The arguments, with those passed on through -Wp, (as some
    distributions pass FORTIFY) taken apart."""
    for argument in arguments:
        if argument.startswith("-Wp,"):
            yield from argument.split(",")[1:]
        else:
            yield argument


def fortify_level(arguments):
    level = 0
    for argument in preprocessor_arguments(arguments):
        if argument.startswith("-D_FORTIFY_SOURCE"):
            value = argument.partition("=")[2]
            level = int(value) if value.isdigit() else 1
        elif argument == "-U_FORTIFY_SOURCE":
            level = 0
    return level


def optimised(arguments):
    levels = [argument for argument in arguments if argument.startswith("-O")]
    return bool(levels) and levels[-1] != "-O0"


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as file:
        entries = json.load(file)
    optimised_units = unfortified = 0
    for entry in entries:
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        if not optimised(arguments):
            continue
        optimised_units += 1
        if fortify_level(arguments) < 1:
            unfortified += 1
            print(f"optimised without FORTIFY: {entry['file']}", file=sys.stderr)
    if not optimised_units:
        print(f"SKIP: none of the {len(entries)} units is optimised, and FORTIFY applies to optimised code only")
        return 77
    if unfortified or optimised_units < len(entries):
        print(f"{unfortified} optimised units without FORTIFY, "
              f"{len(entries) - optimised_units} of {len(entries)} not optimised", file=sys.stderr)
        return 1
    print(f"all {len(entries)} units optimised and built with FORTIFY")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
