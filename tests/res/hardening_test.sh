#!/usr/bin/env bash
# Installs the build, stripped as the package ships it, and runs
# hardening-check on both programs: PIE, stack protector, full RELRO and
# immediate binding must all be found.
#
# Two of its checks cannot speak for these programs and are made here another
# way. Debian 12's own C start-up files carry no CET marking, so no program
# linked on it gets one, /usr/bin/ls included: the test looks instead for the
# landing pads (endbr64) that -fcf-protection puts in every function. And
# FORTIFY only replaces calls whose buffer sizes the compiler can see; where
# a program has none, hardening-check can only say that no protected call was
# found, so the test reads the flags that every translation unit of the build
# was compiled with (fortify_check.py), whoever chose them: the build type's,
# or a distribution's CPPFLAGS and CXXFLAGS. FORTIFY needs the optimiser, so a
# build that is not optimised at all (Debug) has none: there the test checks
# the rest and then reports itself skipped, with the reason.
set -euo pipefail
build_dir="$1"
# shellcheck source=package.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/package.sh"
need_program hardening-check objdump

install_build "$build_dir" --strip

programs=("$root/usr/bin/zelqua" "$root/usr/bin/zelqua-query")
# Debian 13's hardening-check also asks for AArch64's branch protection,
# whatever the processor the programs are for.
checks=(--nofortify --nocfprotection)
# Its --help exits with 1, so its text is read whole before it is searched.
usage="$(hardening-check --help 2>&1 || true)"
if [[ "$(uname -m)" != aarch64 && "$usage" == *--nobranchprotection* ]]; then
    checks+=(--nobranchprotection)
fi
hardening-check "${checks[@]}" "${programs[@]}" ||
    fail "hardening-check found a program unhardened"

for program in "${programs[@]}"; do
    (($(objdump -d "$program" | grep -c endbr64) > 0)) ||
        fail "$program has no CET landing pads: built without -fcf-protection"
done

python3 -B "$(dirname "${BASH_SOURCE[0]}")/fortify_check.py" "$build_dir/compile_commands.json" ||
    exit $?
echo "hardening: both programs hardened"
