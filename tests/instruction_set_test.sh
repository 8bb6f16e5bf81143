#!/usr/bin/env bash
# The package runs on every amd64 processor: only the x86-64-v3 build of the
# search may use instructions beyond the amd64 baseline, and it is reached
# only through the run-time check.
#   instruction_set_test.sh V3_OBJECT... PROGRAM...
# (the objects are the arguments that end in .o or .obj)
# 1. Every function the x86-64-v3 objects define is its own (namespace
#    isa_x86_64_v3; a Windows object's section names, ".text" and the like,
#    are no functions), so the linker can never hand the baseline code an
#    out-of-line copy built for the newer processors.
# 2. Outside that namespace no function of the programs holds a popcnt,
#    LZCNT, BMI1/2 or AVX instruction.
set -euo pipefail
export LC_ALL=C
v3_objects=()
while (($# > 0)) && [[ $1 == *.o || $1 == *.obj ]]; do
    v3_objects+=("$1")
    shift
done
((${#v3_objects[@]} > 0)) || { echo "usage: $0 V3_OBJECT... PROGRAM..."; exit 2; }
problems=0
problem() {
    echo "FAILED: $*"
    problems=$((problems + 1))
}

foreign=$(nm -C --defined-only "${v3_objects[@]}" | grep -v ':$' | awk '$2 ~ /^[TtWwi]$/ && $3 !~ /^\./' | grep -v 'isa_x86_64_v3' || true)
[[ -z $foreign ]] || problem "the x86-64-v3 object defines functions outside its namespace:
$foreign"
v3_functions=$(nm -C --defined-only "${v3_objects[@]}" | awk '$2 ~ /^[TtWwi]$/ && $3 !~ /^\./' | grep -c 'isa_x86_64_v3' || true)
((v3_functions > 0)) || problem "the x86-64-v3 object defines no search functions"

# Mnemonics beyond the baseline (SSE2): popcnt, lzcnt, BMI1/2, and every
# VEX-encoded instruction, which all begin with "v" and are the only ones
# that do. Not tzcnt: compilers write "rep bsf" for the lowest set bit, which
# disassembles as tzcnt and runs as bsf, with the same result for a
# non-empty set, on processors without it.
beyond='^(popcnt|lzcnt|andn|bextr|blsi|blsmsk|blsr|bzhi|mulx|pdep|pext|rorx|sarx|shlx|shrx|v[a-z0-9]+)$'
for program in "$@"; do
    found=$(objdump -d --no-show-raw-insn -C "$program" | awk -v beyond="$beyond" '
        /^[0-9a-f]+ <.*>:$/ { name = $0; inside = (name ~ /isa_x86_64_v3/); next }
        !inside && NF >= 2 && $2 ~ beyond { print name " " $2; seen[name]++ }
    ' | sort -u | head -20)
    [[ -z $found ]] || problem "$(basename "$program") runs instructions beyond the amd64 baseline outside the x86-64-v3 build:
$found"
    grep -q isa_x86_64_v3 <(objdump -d --no-show-raw-insn -C "$program" | grep '>:$') ||
        problem "$(basename "$program") holds no x86-64-v3 build of the search"
done

((problems == 0)) || exit 1
echo "passed: the x86-64-v3 build is self-contained; the rest keeps to the amd64 baseline"
