#!/usr/bin/env bash
# The Windows programs run on a bare Windows: the compiler's runtime (libgcc,
# libstdc++, winpthread) is linked in, so that every DLL a program imports is
# one of Windows' own. mingw-w64's runtime DLLs are the ones named lib*.dll.
#   windows_runtime_test.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
export LC_ALL=C
objdump=$1
shift
problems=0
for program in "$@"; do
    imports=$("$objdump" -p "$program" | awk '/DLL Name:/ {print $3}')
    if [[ -z $imports ]]; then
        echo "FAILED: $program imports no DLL at all: is it a Windows program?"
        problems=$((problems + 1))
    fi
    ours=$(grep -i '^lib.*\.dll$' <<<"$imports" || true)
    if [[ -n $ours ]]; then
        echo "FAILED: $program needs DLLs that a bare Windows does not have:" $ours
        problems=$((problems + 1))
    fi
done
((problems == 0))
