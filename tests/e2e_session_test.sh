#!/usr/bin/env bash
# A player's first moves with the real tavro program on a real X server
# (Xvfb), pressed with xdotool: a new game, cursor keys, a line guide, a
# placement and the computer's reply, a refused placement, Escape answered
# No, a hint, the move taken back and replayed, then Escape answered Yes. The sound device's output (SDL's disk driver,
# the raw stream the device is given) must hold exactly the clips the player
# should hear, in order, and screenshots must show the board with the right
# stones and the green cursor on the right square.
#
# Usage: e2e_session_test.sh TAVRO TAVRO_CLI CLIP_MATCH [KEEP_DIR]
# KEEP_DIR, when given, receives the screenshots, the capture and the log.
set -euo pipefail

tavro=$1 tavro_cli=$2 clip_match=$3 keep=${4:-}
source "$(dirname "$0")/x11_session_lib.sh"
require_tools xdotool convert import
inside_xvfb "$0" "$@"

work=$(mktemp -d)
pid=""
finish() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null || true
    if [[ -n $keep ]]; then
        mkdir -p "$keep"
        cp "$work"/*.png "$work"/audio.raw "$work"/stderr "$keep"/ 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT



# --- What the player should hear: announce SQUARE STONE; 200 is the refusal.
source "$(dirname "$0")/clips_lib.sh"

# --- Squares and boards by name: col_of, square_name, with_stone, $start.
source "$(dirname "$0")/board_lib.sh"

# Black on F5 turns E5.
after_f5=$(with_stone "$(with_stone "$start" F5 X)" E5 X)
# The computer (white, the normal level: depth 5) replies; each of its three
# legal replies (D6, F4, F6) turns the one black stone between it and D4.
read -r reply _ < <("$tavro_cli" move "$after_f5" O 5) || fail "tavro-cli move failed"
case $reply in D6 | F4 | F6) ;; *) fail "tavro-cli says the computer plays '$reply'" ;; esac
between=$(square_name $((($(col_of "$reply") + 3) / 2)) $((($(row_of "$reply") + 3) / 2)))
after_reply=$(with_stone "$(with_stone "$after_f5" "$reply" O)" "$between" O)
# The hint: the strong level's move (depth 8) in the player's place.
read -r hint _ < <("$tavro_cli" move "$after_reply" X 8) || fail "tavro-cli move failed"

expected=(
    $(announce D4 O)                                   # Ctrl+B: the cursor starts on D4
    $(announce E4 X) $(announce E5 O) $(announce F5 -) # Right, Down, Right
    $(announce E5 O) $(announce D5 X)                  # Ctrl+Left: the line guide stops at D5
    $(announce "$reply" O)                             # Enter: the cursor follows the reply
    200                                                # Enter again: the square is taken
    beep                                               # Escape asks (the program's own beep:
                                                       # the desktop's sounds are the server's)
    $(announce "$reply" O)                             # Space, after Escape answered No
    657 $(announce "$hint" -)                          # Ctrl+H: ヒント and the square
    $(announce F5 -)                                   # Ctrl+Z: F5 taken back, empty
    $(announce "$reply" O)                             # Ctrl+Y: replayed, the cursor on the reply
    beep                                               # Escape asks again
)

# --- What the player should see: the board in a screenshot of the window.
# The view's 400 x 400 pixels fill the window's bottom right, under the menu
# bar; square (col, row) is 49 pixels wide at (col * 50, row * 50).
# Writes what the screenshot $1 shows (board_in_picture).
read_board() {
    local size width height
    size=$(timeout 5 identify -format '%w %h' "$1")
    read -r width height <<<"$size"
    board_in_picture "$1" $((width - 400)) $((height - 400))
}
# Takes a screenshot (latest.png) and compares it with board $1 and cursor square $2.
shows() {
    timeout 5 import -window "$window" "$work/latest.png" || {
        seen="no screenshot of window $window"
        return 1
    }
    seen=$(read_board "$work/latest.png")
    [[ $seen == "$1"$'\n'"cursor: $2" ]]
}
# The board as rows of eight, to show what was expected and what was seen.
as_rows() { sed -E 's/^(.{8})(.{8})(.{8})(.{8})(.{8})(.{8})(.{8})(.{8})$/\1\n\2\n\3\n\4\n\5\n\6\n\7\n\8/'; }
# Waits for the window to show board $1 with the cursor on $2, after $4;
# keeps the screenshot as $3.png.
must_show() {
    within 30 "the board after $4" shows "$1" "$2" ||
        fail "after $4 the window should show the cursor on $2 and"$'\n'"$(as_rows <<<"$1")"$'\n'"but shows"$'\n'"$(as_rows <<<"$seen")"
    mv "$work/latest.png" "$work/$3.png"
    echo "$3.png: after $4 the board and the cursor on $2 as expected"
}

# The box that Escape opens: a second window of the program.
answer_box() {
    within 10 "a box over window $window" find_box "$pid" "$window" || fail "Escape during a game did not ask"
    focus_window "$box" && xdotool key "$1"
}

# --- The session.
mkdir "$work/clips"
"$tavro_cli" clips export "$work/clips" >/dev/null || fail "tavro-cli clips export failed"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw
export XDG_CONFIG_HOME=$work/config # the player's own settings stay untouched
"$tavro" 2>"$work/stderr" &
pid=$!

within 15 "a window of process $pid" find_window "$pid" || fail "no window appeared"
focus_window "$window"

xdotool key ctrl+b
must_show "$start" D4 new-game "Ctrl+B"
xdotool key Right Down Right
must_show "$start" F5 cursor-moved "Right, Down, Right"
xdotool key ctrl+Left Return
must_show "$after_reply" "$reply" computer-replied "Enter on F5"
xdotool key Return
xdotool key Escape
answer_box Escape # No
within 10 "the question to close" no_box "$pid" "$window" || fail "the question stayed open after No"
kill -0 "$pid" || fail "the program ended although the player answered No"
focus_window "$window" && xdotool key space
xdotool key ctrl+h ctrl+z
must_show "$start" F5 taken-back "Ctrl+Z"
xdotool key ctrl+y
must_show "$after_reply" "$reply" replayed "Ctrl+Y"
xdotool key Escape
answer_box Return # Yes, the default button
within 60 "the program to end after Yes" ended "$pid" || fail "the program did not end after Yes"
wait "$pid" || fail "the program ended with status $?"
pid=""

echo "heard:"
"$clip_match" "$work/audio.raw" "$work/clips" "${expected[@]}" ||
    fail "the player did not hear ${expected[*]}"
echo "passed"
