#!/usr/bin/env bash
# The tavro program on Xvfb with a PulseAudio server of the test's own (a
# null sink whose monitor is recorded), as a player meets a desktop's sound
# server that misbehaves:
#   - stopped (SIGSTOP) before the program starts: the window appears; once
#     the server goes on, Space is heard, the clips whole;
#   - Escape's question is announced by the desktop's event sound;
#   - stopped in the middle of an announcement: the question still comes,
#     and Yes ends the program within a second, its settings written;
#   - no server and no device: one message box at start-up and one line on
#     stderr, and no box again while the game is played.
# Usage: sound_session_test.sh PATH/TO/tavro PATH/TO/tavro-cli PATH/TO/tavro_clip_match
set -euo pipefail

tavro=$1 cli=$2 clip_match=$3
here=$(dirname "$0")
server_script=$here/sound_server.sh
source "$here/x11_session_lib.sh"
require_tools Xvfb xdotool
missing=$("$server_script" missing pulseaudio)
if [[ -n $missing ]]; then
    echo "skipped: $missing is not installed (scripts/setup installs it)"
    exit 77
fi
inside_xvfb "$0" "$@"

work=$(mktemp -d)
server=$work/server
pid=""
cleanup() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null || true
    "$server_script" kill "$server"
    rm -rf "$work"
}
trap cleanup EXIT
unset SDL_AUDIODRIVER TAVRO_AUDIO
export XDG_RUNTIME_DIR=$server PULSE_RUNTIME_PATH=$server/pulse XDG_CONFIG_HOME=$work/config
mkdir -p "$work/clips"
"$cli" clips export "$work/clips" >/dev/null

# A game file given on the command line joins the recent files, which the
# program writes to its settings at exit.
touch "$work/game.tavro"
settings="$XDG_CONFIG_HOME/アプリケーション ウィザードで生成されたローカル アプリケーション/Tavro.conf"
start_tavro() {
    "$tavro" "$work/game.tavro" 2>"$work/stderr" &
    pid=$!
}
# Whether a recording holds any sound at all.
audible() { [[ -s $1 ]] && ! cmp -s "$1" <(head -c "$(stat -c %s "$1")" /dev/zero); }

"$server_script" start pulseaudio "$server" || fail "the sound server did not start"

# --- Stopped before the program starts.
"$server_script" pause "$server"
start_tavro
within 10 "a window of process $pid" find_window "$pid" || fail "no window while the sound server was stopped"
focus_window "$window"
xdotool key ctrl+b # a game; its announcement waits for the server, at most its deadline
sleep 0.5
"$server_script" resume "$server"
sleep 3 # the first announcement is over, heard or not
"$server_script" record "$server" "$work/first.raw" || fail "cannot record the sink"
xdotool key space
sleep 2
"$server_script" stop-recording "$server"
# The cursor starts on D4, a white stone: white, D, 4 at the middle volume.
"$clip_match" "$work/first.raw" "$work/clips" 238 250 242 ||
    fail "Space after the server went on was not heard whole"

# --- Escape's question is announced by the desktop's event sound.
"$server_script" record "$server" "$work/beep.raw"
xdotool key Escape
within 10 "a box over window $window" find_box "$pid" "$window" || fail "Escape asked nothing"
sleep 1
"$server_script" stop-recording "$server"
audible "$work/beep.raw" || fail "the question came without a sound"
xdotool key Escape # No
within 10 "the question to close" no_box "$pid" "$window" || fail "the question did not go away on No"

# --- Stopped in the middle of an announcement; then Escape and Yes.
focus_window "$window"
xdotool key space
sleep 0.3
"$server_script" pause "$server"
xdotool key Escape
within 15 "a box over window $window" find_box "$pid" "$window" ||
    fail "the question did not come while the server was stopped"
xdotool key Return # Yes
yes_at=$(date +%s%N)
within 5 "the program to end" ended "$pid" || fail "the program did not end after Yes while the server was stopped"
took_ms=$((($(date +%s%N) - yes_at) / 1000000))
((took_ms < 1000)) || fail "the program took $took_ms ms to end after Yes"
wait "$pid" || fail "the program exited with status $?"
pid=""
grep -q "^File1=$work/game.tavro\$" "$settings" || fail "the settings were not written at exit"
"$server_script" resume "$server"

# --- No server, no device: said once.
"$server_script" kill "$server"
if aplay -l 2>/dev/null | grep -q '^card'; then
    echo "passed (this machine has a sound card; the case without any sound was left out)"
    exit 0
fi
start_tavro
within 10 "a window of process $pid titled with the level" find_window "$pid" "タヴロ - レベル：普通" ||
    fail "no window appeared without sound"
within 10 "a box over window $window" find_box "$pid" "$window" ||
    fail "no message box said that the voice cannot be played"
xdotool key Return
within 10 "the message box to close" no_box "$pid" "$window" || fail "the message box did not close"
focus_window "$window"
xdotool key ctrl+b space Right space
sleep 1
no_box "$pid" "$window" || fail "a box came again while the game was played: $seen"
[[ $(wc -l <"$work/stderr") -eq 1 ]] || fail "expected one line on stderr"
grep -q 'the voice cannot be played' "$work/stderr" || fail "stderr does not say why it is silent"
xdotool key Escape
within 10 "a box over window $window" find_box "$pid" "$window" || fail "Escape asked nothing"
xdotool key Return
within 5 "the program to end" ended "$pid" || fail "the program did not end after Yes"
wait "$pid" || fail "the program exited with status $?"
pid=""
echo "passed"
