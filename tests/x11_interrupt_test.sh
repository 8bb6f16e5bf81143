#!/usr/bin/env bash
# Speech that a key cuts short, with the real tavro program on a real X
# server (Xvfb) and real-time audio (SDL's disk driver): with
# InterruptOnKey=true in the settings file, a burst of arrow keys moves the
# cursor all the way and only the last square is heard whole; the sound
# device is given far less than the burst's announcements would take.
# It prints how long after the burst the last key's square begins to sound,
# and the same for one key alone.
# Usage: x11_interrupt_test.sh PATH/TO/tavro PATH/TO/tavro-cli PATH/TO/tavro_clip_match
set -euo pipefail

tavro=$1 tavro_cli=$2 clip_match=$3
source "$(dirname "$0")/x11_session_lib.sh"
require_tools xdotool import convert
inside_xvfb "$0" "$@"

work=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill -KILL $pid 2>/dev/null || true; rm -rf "$work"' EXIT
settings="$work/config/アプリケーション ウィザードで生成されたローカル アプリケーション"
mkdir -p "$settings"
printf '[Speech]\nInterruptOnKey=true\n' >"$settings/Tavro.conf"

"$tavro_cli" clips export "$work/clips" >/dev/null || fail "the clips could not be exported"
# Where clip $1 last began to sound whole, in seconds of the capture.
last_start() { timeout 5 "$clip_match" --find "$work/audio.raw" "$work/clips" "$1" | tail -1 | cut -d' ' -f1; }

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw XDG_CONFIG_HOME=$work/config
"$tavro" 2>"$work/stderr" &
pid=$!
within 15 "a window of process $pid" find_window $pid || fail "no window appeared"
focus_window "$window"

# Seconds of sound the device has been given so far (the capture runs in
# real time: 44100 frames of 4 bytes a second).
capture_time() { awk -v b="$(stat -c %s "$work/audio.raw")" 'BEGIN { printf "%.3f\n", b / 176400 }'; }
# Arithmetic on seconds: calc EXPRESSION.
calc() { awk "BEGIN { printf \"%.3f\\n\", $1 }"; }
# Waits until the device has played silence for a while: the speech is over.
heard_in_all() { timeout 5 "$clip_match" --sounds "$work/audio.raw" | tail -1; }
quiet() {
    local before after
    before=$(heard_in_all)
    sleep 0.5
    after=$(heard_in_all)
    [[ -n $after && $after == "$before" ]] && return 0
    seen="sound went on: $before, then $after"
    return 1
}

xdotool key ctrl+b
within 10 "the cursor on D4" cursor_at 3 3 || fail "no game started on Ctrl+B"
within 20 "the opening announcement to end" quiet || fail "the opening announcement did not end"
heard_before=$("$clip_match" --sounds "$work/audio.raw" | sed -n 's/^heard \([0-9.]*\) s$/\1/p')

# Four presses at once, from D4 to H4: without interruption the device would
# play four whole announcements, about 4 s of speech.
burst_at=$(capture_time)
xdotool key --delay 20 Right Right Right Right
within 30 "the cursor on H4" cursor_at 7 3 || fail "the cursor did not reach H4: keys made during speech were lost"
within 20 "the speech to end" quiet || fail "the speech did not end"
"$clip_match" --sounds "$work/audio.raw" >"$work/sounds"
heard_after=$(sed -n 's/^heard \([0-9.]*\) s$/\1/p' "$work/sounds")
burst_heard=$(calc "$heard_after - $heard_before")
# H4 is said "エイチ よん": clip 254 at volume level 2.
h_at=$(last_start 254)
[[ -n $h_at ]] || fail "H4 was not heard whole"
echo "burst of 4 keys: $burst_heard s heard; H4 began $(calc "$h_at - $burst_at") s after the burst was sent"

# One key alone, for comparison: from H4 back to G4.
key_at=$(capture_time)
xdotool key Left
within 30 "the cursor on G4" cursor_at 6 3 || fail "the cursor did not move to G4"
within 20 "the speech to end" quiet || fail "the speech did not end"
g_at=$(last_start 253) # G
echo "one key: G4 began $(calc "$g_at - $key_at") s after it was sent"

# The H4 announcement alone is under a second; the cut clips add little.
awk "BEGIN { exit !($burst_heard < 2.0) }" || fail "the burst was heard for $burst_heard s: speech was not cut short"
terminate $pid
pid=""
echo "passed"
