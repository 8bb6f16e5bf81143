#!/usr/bin/env bash
# The tavro program natively on Wayland: weston, the reference compositor,
# runs with its window on an Xvfb of its own (weston's headless backend has
# no input devices, and the module that would inject input into it is not
# packaged, so keys are typed with xdotool on the window weston draws its
# output in, and weston hands them to its client as Wayland key events).
# The program gets no X display at all. Keys of the key table, accelerators
# with Ctrl and with Shift, and Shift with a digit of the main row must do
# what they do on X11: the sound device (SDL's disk driver) must hold
# exactly the clips the player should hear, and Escape then Enter ends it.
#
# Usage: wayland_session_test.sh TAVRO TAVRO_CLI CLIP_MATCH
set -euo pipefail

tavro=$1 tavro_cli=$2 clip_match=$3
source "$(dirname "$0")/x11_session_lib.sh"
require_tools weston xdotool import
qt_plugins=$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)")
[[ -n $qt_plugins && $qt_plugins != . ]] || { echo "skipped: qt6-wayland is not installed"; exit 77; }
inside_xvfb "$0" "$@"

work=$(mktemp -d)
pid="" weston_pid=""
finish() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# --- What the player should hear (volume level 2): black 237, white 238,
# rows 1..8 239..246, columns A..H 247..254.
declare -A row_clip=([1]=239 [2]=240 [3]=241 [4]=242 [5]=243 [6]=244 [7]=245 [8]=246)
declare -A col_clip=([A]=247 [B]=248 [C]=249 [D]=250 [E]=251 [F]=252 [G]=253 [H]=254)
stone_clip() { case $1 in X) echo 237 ;; O) echo 238 ;; esac; }
announce() { echo $(stone_clip "$2") "${col_clip[${1:0:1}]}" "${row_clip[${1:1:1}]}"; }

keys=(ctrl+b Right shift+5 End Home f ctrl+Left Prior Next F5 space shift+6 f shift+5 shift+Left)
expected=(
    $(announce D4 O)                  # Ctrl+B: a new game, the cursor on D4
    $(announce E4 X)                  # Right
    $(announce E5 O)                  # Shift+5: row 5, as 5 alone
    $(announce H5 -) $(announce A5 -) # End, Home
    $(announce F5 -)                  # F: column F
    $(announce E5 O) $(announce D5 X) # Ctrl+Left: the line guide
    $(announce F1 -) $(announce F8 -) # Page Up, Page Down
    $(announce E7 -)                  # F5: up and left
    $(announce E7 -)                  # Space
    $(announce E6 -)                  # Shift+6
    $(announce F6 -) $(announce F5 -) # F, Shift+5
    $(announce E5 O) $(announce D5 X) # Shift+Left: the line guide
)

# --- The compositor, its socket in a runtime folder of the test's own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=tavro-$$
weston --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman --socket="$socket" \
    --width=800 --height=600 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
compositor=""
# weston names the X window it draws its output in, in its log.
find_compositor() {
    compositor=$(sed -n 's/.*x11 output .*window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -1)
    [[ -n $compositor ]]
}
within 20 find_compositor || { cat "$work/weston.log"; fail "weston did not start"; }
within 10 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston opened no socket"

mkdir "$work/clips"
"$tavro_cli" clips export "$work/clips" >/dev/null || fail "tavro-cli clips export failed"
# No X display for the program: it must run on Wayland or not at all.
env -u DISPLAY WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
    XDG_CONFIG_HOME="$work/config" "$tavro" 2>"$work/stderr" &
pid=$!
# Its window is up once the compositor shows more than its background.
shown() { ! kill -0 "$pid" 2>/dev/null && return 1; [[ $(import -window "$compositor" -format '%k' info: 2>/dev/null) -gt 20 ]]; }
within 20 shown || fail "no window appeared on Wayland"
[[ -z $(xdotool search --pid "$pid" 2>/dev/null) ]] || fail "the program opened an X window"

xdotool windowfocus --sync "$compositor"
xdotool key --delay 60 "${keys[@]}"
# The announcements take their time; then the question and Yes.
heard_all() { "$clip_match" "$work/audio.raw" "$work/clips" "${expected[@]}" >/dev/null 2>&1; }
within 90 heard_all || true
xdotool key Escape
sleep 0.5
kill -0 "$pid" || fail "Escape during a game ended the program without asking"
xdotool key Return
within 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program did not end after Yes"
wait "$pid" || fail "the program ended with status $?"
pid=""

echo "heard:"
"$clip_match" "$work/audio.raw" "$work/clips" "${expected[@]}" ||
    fail "the player did not hear ${expected[*]}"
echo passed
