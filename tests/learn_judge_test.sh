#!/usr/bin/env bash
# The tool that learns 最強's judgement, on a run small enough for a test:
# the weights file it writes has the built-in file's header and size, does
# not depend on the number of threads, and can be played against the rule
# of thumb; bad options are refused with a message and status 2.
#   learn_judge_test.sh PATH/TO/learn_judge PATH/TO/engine/judge.weights
set -euo pipefail
export LC_ALL=C
tool=$1
built_in=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
problems=0
problem() {
    echo "FAILED: $*"
    problems=$((problems + 1))
}

small=(--games 30 --rounds 2 --depth 2 --solve 8)
"$tool" "${small[@]}" --threads 1 "$dir/one" 2>"$dir/one.log" || problem "a run on one thread: $(cat "$dir/one.log")"
"$tool" "${small[@]}" --threads 2 "$dir/two" 2>"$dir/two.log" || problem "a run on two threads: $(cat "$dir/two.log")"
cmp -s "$dir/one" "$dir/two" || problem "one thread and two wrote different weights"
[[ $(head -c 8 "$dir/one") == TAVROJDG ]] || problem "the file does not start with TAVROJDG"
[[ $(head -c 16 "$dir/one" | od -An -tx1) == $(head -c 16 "$built_in" | od -An -tx1) ]] ||
    problem "the header differs from the built-in file's"
[[ $(stat -c %s "$dir/one") == $(stat -c %s "$built_in") ]] || problem "the size differs from the built-in file's"
grep -q "stage 14 (57-60 empty)" "$dir/one.log" || problem "no error printed for the last stage: $(cat "$dir/one.log")"

played=$("$tool" --against-rules --games 4 --depth 2 --solve 8 "$dir/one")
[[ $played =~ won\ [0-4],\ drew\ [0-4],\ lost\ [0-4] ]] || problem "the check against the rule of thumb printed: $played"

refused() { # EXPECTED-MESSAGE ARGUMENT...
    local expected=$1
    shift
    local status=0
    "$tool" "$@" >"$dir/out" 2>"$dir/err" || status=$?
    [[ $status == 2 ]] || problem "$* exited $status, not 2"
    grep -qF -- "$expected" "$dir/err" || problem "$* said: $(head -1 "$dir/err")"
}
refused "--games takes a number from 1 to 10000000, not 'x'" --games x "$dir/out.weights"
refused "--solve takes a number from 0 to 24, not '30'" --solve 30 "$dir/out.weights"
refused "unknown option --fast" --fast "$dir/out.weights"
refused "OUTPUT) is missing" --games 3
refused "is not a weights file" --against-rules "$dir/one.log"

((problems == 0)) || exit 1
echo "learn_judge: reproducible, fits the judgement, refuses bad options"
