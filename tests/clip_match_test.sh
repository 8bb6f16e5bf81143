#!/usr/bin/env bash
# The clip matcher that the session tests hear the player's sound with: a
# capture made of clips back to back is heard; silence that a sound path
# inserts in the middle of a clip is allowed only with --dropouts; samples
# lost, or a clip that is not the one expected, fail either way.
# Usage: clip_match_test.sh TAVRO_CLI CLIP_MATCH
set -euo pipefail
tavro_cli=$1 clip_match=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tavro_cli" clips export "$work" >/dev/null

# capture NAME EDIT: clips 237 251 242 back to back, the samples of the
# WAVE files as they are (44100 Hz, stereo, 16 bits), then EDIT at 2000
# frames into the second clip: none, insert (20 ms of silence), replace
# (20 ms of the clip turned into silence).
capture() {
    python3 - "$work" "$1" "$2" <<'PY'
import sys, wave
folder, name, edit = sys.argv[1:]
def samples(clip):
    with wave.open(f"{folder}/{clip}.wav") as w:
        return w.readframes(w.getnframes())
first, second, third = (samples(c) for c in (237, 251, 242))
at, gap = 2000 * 4, b"\0" * 882 * 4
if edit == "insert":
    second = second[:at] + gap + second[at:]
elif edit == "replace":
    second = second[:at] + gap + second[at + len(gap):]
with open(f"{folder}/{name}.raw", "wb") as out:
    out.write(b"\0" * 4410 * 4 + first + second + third + b"\0" * 4410 * 4)
PY
}

failures=0
# check NAME EXPECTED_STATUS [OPTION]: the matcher's verdict on capture NAME.
check() {
    local status=0
    "$clip_match" ${3:-} "$work/$1.raw" "$work" 237 251 242 >"$work/report" || status=$?
    if ((status != $2)); then
        echo "FAILED: capture '$1' ${3:-without options}: status $status, expected $2; the matcher said:"
        cat "$work/report"
        failures=$((failures + 1))
    fi
}
for edit in none insert replace; do capture "$edit" "$edit"; done
check none 0
check none 0 --dropouts
check insert 1
check insert 0 --dropouts
grep -q "ran dry 1 times within it (0.020 s of silence)" "$work/report" ||
    { echo "FAILED: the dropout is not reported: $(cat "$work/report")"; failures=$((failures + 1)); }
check replace 1
check replace 1 --dropouts
((failures == 0)) && echo passed
