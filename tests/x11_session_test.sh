#!/usr/bin/env bash
# The tavro program on a real X server (Xvfb) with real-time audio (SDL's disk
# driver): keys pressed while a square is being spoken wait their turn and are
# all handled afterwards, in order; Escape during a game asks, and Yes closes
# the program. Usage: x11_session_test.sh PATH/TO/tavro
set -euo pipefail

tavro=$1
source "$(dirname "$0")/x11_session_lib.sh"
require_tools xdotool import convert
inside_xvfb "$0" "$@"

work=$(mktemp -d)
# Its settings stay in the test's folder.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw XDG_CONFIG_HOME=$work/config
"$tavro" 2>"$work/stderr" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true; rm -rf "$work"' EXIT

within 15 "a window of process $pid" find_window $pid || fail "no window appeared"
focus_window "$window"

xdotool key ctrl+b
within 10 "the cursor on D4" cursor_at 3 3 || fail "no game started on Ctrl+B"
# Three presses at once: the first is spoken while the other two wait.
xdotool key --delay 20 Right Right Right
within 30 "the cursor on G4" cursor_at 6 3 || fail "the cursor did not reach G4: keys made during speech were lost"
cursor_at 4 3 && fail "E4 still shows the cursor"

xdotool key Escape
within 30 "a box over window $window" find_box $pid "$window" || fail "Escape during a game did not ask"
kill -0 $pid || fail "Escape closed the game without asking"
focus_window "$box" && xdotool key Return # Yes, the default button
within 10 "the program to end" ended $pid || fail "the game did not close after Yes"
wait $pid || fail "the program exited with status $?"
echo "passed"
