#!/usr/bin/env bash
# The game record through the desktop's clipboard on a real X server
# (Xvfb): a record another program put on the CLIPBOARD selection is pasted
# from the keyboard (Alt+K, P) and the board drawn is the board tavro-cli
# finds for it; a move later, the record copied (Alt+K, C) is that record and
# the two moves, and pasted into a new game of the program started again it
# draws the same board again.
# Usage: x11_record_test.sh PATH/TO/tavro PATH/TO/tavro-cli
set -euo pipefail

tavro=$1
cli=$2
source "$(dirname "$0")/x11_session_lib.sh"
source "$(dirname "$0")/board_lib.sh"
require_tools xdotool import convert identify xclip
inside_xvfb "$0" "$@"

work=$(mktemp -d)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw XDG_CONFIG_HOME=$work/config
"$tavro" 2>"$work/stderr" &
pid=$!
holder=""
trap 'kill -KILL $pid $holder 2>/dev/null || true; rm -rf "$work"' EXIT

within 15 "a window of process $pid" find_window $pid || fail "no window appeared"
focus_window "$window"

# The board drawn: the view's 400 x 400 pixels at the window's bottom right.
drawn_board() {
    local size width height
    timeout 5 import -window "$window" "$work/window.png" || return 1
    size=$(timeout 5 identify -format '%w %h' "$work/window.png") || return 1
    read -r width height <<<"$size"
    board_in_picture "$work/window.png" $((width - 400)) $((height - 400)) | sed -n 1p
}
shows() { # BOARD
    local board
    board=$(drawn_board) || board="no screenshot"
    [[ $board == "$1" ]] && return 0
    seen="the window shows $board"
    return 1
}
clipboard_holds() { # TEXT
    local text
    text=$(timeout 3 xclip -o -selection clipboard 2>/dev/null) || text=""
    [[ $text == "$1" ]] && return 0
    seen="the clipboard holds '$text'"
    return 1
}
record_board() { "$cli" record "$1" | cut -d ' ' -f 1; }
empty_squares() { local empty=${1//[^-]/}; echo ${#empty}; }
drawn_with_empty() { # COUNT
    local board
    board=$(drawn_board) || board="no screenshot"
    (($(empty_squares "$board") == $1)) && return 0
    seen="the window shows $board"
    return 1
}

xdotool key ctrl+b
within 10 "the cursor on D4" cursor_at 3 3 || fail "no game started on Ctrl+B"

pasted=f5d6c3d3c4f4f6f3e6e7
# xclip holds the selection, in the foreground, until the game takes it.
printf '%s' "$pasted" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
holder=$!
within 5 "xclip to hold the clipboard" clipboard_holds "$pasted" || fail "xclip did not take the clipboard"
xdotool key alt+k p
expected=$(record_board "$pasted")
within 15 "the pasted record's board" shows "$expected" || fail "pasting $pasted drew the wrong board"

# Black to move: a move of the player's, and the computer's reply.
move=$("$cli" move "$expected" X 1 | cut -d ' ' -f 1)
xdotool key "${move:0:1}" "${move:1:1}" Return
within 30 "the stone on $move and the reply" drawn_with_empty $(($(empty_squares "$expected") - 2)) ||
    fail "the move $move and the computer's reply were not played"
xdotool key alt+k c
within 10 "the copied record" eval 'copied=$(timeout 3 xclip -o -selection clipboard) && [[ $copied == "$pasted${move,,}"* && ${#copied} -eq $((${#pasted} + 4)) ]]' ||
    fail "the copied record is not $pasted, $move and a reply"
played=$(drawn_board) || fail "no screenshot of the window"
[[ $played == $(record_board "$copied") ]] || fail "the copied record $copied is not the game drawn ($played)"

# Into a new game of a new program, where the computer has already moved:
# the first program is closed and the record goes on the clipboard again.
terminate $pid
printf '%s' "$copied" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
holder=$!
within 5 "xclip to hold the clipboard" clipboard_holds "$copied" || fail "xclip did not take the clipboard"
"$tavro" 2>>"$work/stderr" &
pid=$!
within 15 "a window of the second process $pid" find_window $pid || fail "no second window appeared"
focus_window "$window"
xdotool key ctrl+w
within 30 "a new game and the computer's first move" drawn_with_empty 59 || fail "Ctrl+W started no new game"
xdotool key alt+k p
within 15 "the copied record's board" shows "$played" || fail "pasting $copied into a new game drew the wrong board"

terminate $pid
echo "passed: pasted $pasted, played $move, copied $copied and pasted it into a new game"
