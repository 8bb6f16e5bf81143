#!/usr/bin/env bash
# No key is lost to a box: the real tavro on Xvfb, keys typed with no delay
# between them. Escape and Enter typed together during a game, while the
# first square is still spoken, reach the question in order: Enter answers
# Yes and the program ends. Alt+H and A typed together open the About box;
# Enter closes it, and Escape then closes the program (no game: no question).
# Usage: x11_box_keys_test.sh PATH/TO/tavro
set -euo pipefail

tavro=$1
source "$(dirname "$0")/x11_session_lib.sh"
require_tools xdotool
inside_xvfb "$0" "$@"

work=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill -KILL $pid 2>/dev/null || true; rm -rf "$work"' EXIT
# Real-time sound, so the announcement takes the time it takes a player.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw XDG_CONFIG_HOME=$work/config

start() {
    "$tavro" 2>"$work/stderr" &
    pid=$!
    within 15 "a window of process $pid" find_window "$pid" || fail "no window appeared"
    focus_window "$window"
}
expect_end() {
    within 60 "the program to end" ended "$pid" || fail "$1"
    wait "$pid" || fail "the program ended with status $?"
    pid=""
}

start
# Ctrl+B speaks D4; Escape and Enter come during that, with no pause.
xdotool key --delay 0 ctrl+b Escape Return
expect_end "Escape then Enter typed together did not answer the question"
echo "ok: Escape, Enter typed with no delay during speech answered Yes"

start
# A typed before the menu it chooses from has appeared still opens About.
xdotool key --delay 0 alt+h a
within 30 "a box over window $window" find_box "$pid" "$window" ||
    fail "Alt+H, A typed together did not open the About box"
xdotool key Return
within 30 "the About box to close" no_box "$pid" "$window" || fail "Enter did not close the About box"
focus_window "$window" && xdotool key Escape
expect_end "Escape after the About box did not reach the board"
echo "ok: keys typed before the menu appeared reached it; the About box answered Enter, the board Escape"
echo passed
