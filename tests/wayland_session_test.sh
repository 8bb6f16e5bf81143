#!/usr/bin/env bash
# The tavro program natively on Wayland: weston, the reference compositor,
# runs with its window on an Xvfb of its own (weston's headless backend has
# no input devices, and the module that would inject input into it is not
# packaged, so keys are typed with xdotool on the window weston draws its
# output in, and weston hands them to its client as Wayland key events).
# The program gets no X display at all. Keys of the key table, accelerators
# with Ctrl and with Shift, and Shift with a digit of the main row must do
# what they do on X11: after each key the sound device (SDL's disk driver)
# must hold exactly the clips the player should hear so far, and Escape
# then Enter ends the program. A second run shows the wait cursor as a still
# image, never animated by the program itself.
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
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null || true
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# --- What the player should hear.
source "$(dirname "$0")/clips_lib.sh"

# Each key, and what it makes the player hear.
steps=(
    "ctrl+b|$(announce D4 O)"                      # a new game, the cursor on D4
    "Right|$(announce E4 X)"
    "shift+5|$(announce E5 O)"                     # row 5, as 5 alone
    "End|$(announce H5 -)"
    "Home|$(announce A5 -)"
    "f|$(announce F5 -)"                           # column F
    "ctrl+Left|$(announce E5 O) $(announce D5 X)"  # the line guide
    "Prior|$(announce F1 -)"
    "Next|$(announce F8 -)"
    "F5|$(announce E7 -)"                          # up and left
    "space|$(announce E7 -)"
    "shift+6|$(announce E6 -)"
    "f|$(announce F6 -)"
    "shift+5|$(announce F5 -)"
    "shift+Left|$(announce E5 O) $(announce D5 X)" # the line guide
)

# --- The compositor, its socket in a runtime folder of the test's own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=tavro-$$
# A key is pressed once however late its release arrives on a busy machine:
# no repeat (the client repeats keys itself, at the rate weston gives).
printf '[keyboard]\nrepeat-rate=0\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman --socket="$socket" \
    --width=800 --height=600 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
compositor=""
# weston names the X window it draws its output in, in its log.
find_compositor() {
    compositor=$(sed -n 's/.*x11 output .*window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -1)
    [[ -n $compositor ]] && return 0
    seen="weston's log ends: $(tail -3 "$work/weston.log")"
    return 1
}
within 20 "weston to name its output window" find_compositor || fail "weston did not start"
within 10 "weston's socket" test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston opened no socket"
# weston's window takes the X keyboard before the program's window is up,
# and keeps it: weston hands the keyboard to the program's window as it
# shows it. Moving the X focus later makes weston take the keyboard away
# (wl_keyboard.leave), and on a busy machine it sometimes never gives it
# back, though X told it the focus came back: every key is then lost.
focus_window "$compositor"

mkdir "$work/clips"
"$tavro_cli" clips export "$work/clips" >/dev/null || fail "tavro-cli clips export failed"
# No X display for the program: it must run on Wayland or not at all.
env -u DISPLAY WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
    XDG_CONFIG_HOME="$work/config" "$tavro" 2>"$work/stderr" &
pid=$!
# Its window is up once the compositor shows more than its background.
shown() {
    local colours
    colours=$(timeout 5 import -window "$compositor" -format '%k' info: 2>/dev/null)
    [[ $colours -gt 20 ]] && return 0
    seen="the compositor shows ${colours:-nothing (no screenshot)} colours"
    kill -0 "$pid" 2>/dev/null || seen="the program has ended"
    return 1
}
within 20 "the program's window on weston" shown || fail "no window appeared on Wayland"
[[ -z $(xdotool search --pid "$pid" 2>/dev/null) ]] || fail "the program opened an X window"

expected=()
heard_so_far() {
    heard "$clip_match" "$work/audio.raw" "$work/clips" "${expected[@]}" && return 0
    kill -0 "$pid" 2>/dev/null || seen+="; the program has ended"
    return 1
}
# The program may be given the keyboard only after the first key, on a busy
# machine: that key is pressed again until it is heard.
expected=($(announce D4 O))
for ((try = 1; try <= 3; ++try)); do
    xdotool key ctrl+b
    within 15 "the clips ${expected[*]} after Ctrl+B (try $try of 3)" heard_so_far && break
done
# One key at a time, each heard whole before the next.
for step in "${steps[@]:1}"; do
    key=${step%%|*}
    read -r -a clips <<<"${step#*|}"
    expected+=("${clips[@]}")
    xdotool key "$key"
    within 10 "the clips ${clips[*]} after $key" heard_so_far ||
        fail "after $key the player did not hear ${clips[*]}"
done
# Escape asks during a game, with the program's own beep (the voice is on
# SDL's disk driver); Enter, typed at once, answers Yes.
xdotool key Escape Return
expected+=(beep)
within 30 "the program to end after Escape, Enter" ended "$pid" || fail "the program did not end after Yes"
wait "$pid" || fail "the program ended with status $?"
pid=""

echo "heard:"
"$clip_match" "$work/audio.raw" "$work/clips" "${expected[@]}" ||
    fail "the player did not hear ${expected[*]}"

# --- The wait cursor, shown while the program speaks, is a still image on
# Wayland: a theme's cursor is animated by the client from frame callbacks,
# handled in the wait of a clip, and Qt's Wayland client of Debian 12 uses
# one after freeing it there. The client's side of the protocol tells which
# surface is the cursor and what is asked of it.
env -u DISPLAY WAYLAND_DEBUG=client WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$work/audio-cursor.raw" XDG_CONFIG_HOME="$work/config-cursor" \
    "$tavro" 2>"$work/protocol" &
pid=$!
cursor_surfaces() { sed -n 's/.*-> wl_pointer@[0-9]*\.set_cursor([0-9]*, \(wl_surface@[0-9]*\),.*/\1/p' "$work/protocol" | sort -u; }
# The cursor has been set at least three times: the window's own, the wait
# cursor for Ctrl+B, and the window's own again once the speech has ended.
cursor_set_thrice() {
    local times
    times=$(grep -c -- '-> wl_pointer@[0-9]*\.set_cursor(' "$work/protocol")
    ((times >= 3)) && return 0
    seen="the cursor was set $times times"
    kill -0 "$pid" 2>/dev/null || seen+="; the program has ended"
    return 1
}
within 20 "the program's window on weston" shown || fail "no window appeared on Wayland for the cursor check"
for ((try = 1; try <= 3; ++try)); do
    xdotool key ctrl+b
    within 15 "the wait cursor to come and go after Ctrl+B (try $try of 3)" cursor_set_thrice && break
done
((try <= 3)) || fail "the program never showed its wait cursor on Ctrl+B"
terminate "$pid"
pid=""
for surface in $(cursor_surfaces); do
    frames=$(grep -c -- "-> $surface\.frame(" "$work/protocol" || true)
    ((frames == 0)) || fail "the cursor surface $surface asked for $frames frame callbacks: the wait cursor is animated by the program"
done
echo passed
