#!/usr/bin/env bash
# The strongest level in the real program on Xvfb: chosen from the keyboard
# (Alt+S, Right, Up: the last level, below a line), it answers the player's
# move with one of the three replies to F5, and the keys pressed while it
# thinks wait their turn: two Rights typed at once after Enter move the
# cursor on from the reply it follows.
# Usage: x11_strongest_test.sh PATH/TO/tavro
set -euo pipefail

tavro=$1
source "$(dirname "$0")/x11_session_lib.sh"
source "$(dirname "$0")/board_lib.sh"
require_tools xdotool import convert identify
inside_xvfb "$0" "$@"

work=$(mktemp -d)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw XDG_CONFIG_HOME=$work/config
"$tavro" 2>"$work/stderr" &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true; rm -rf "$work"' EXIT

within 15 "a window of process $pid" find_window $pid || fail "no window appeared"
focus_window "$window"
title_is() {
    local title
    title=$(window_title "$window") || title=""
    [[ $title == "$1" ]] && return 0
    seen="the title is '$title'"
    return 1
}
xdotool key alt+s Right Up Return
within 5 "the Strongest level in the title" title_is 'タヴロ - レベル：最強' || fail "the Strongest level was not chosen"

# The board and the cursor drawn: the view's 400 x 400 pixels at the bottom right.
drawn() {
    local size width height
    timeout 5 import -window "$window" "$work/window.png" || return 1
    size=$(timeout 5 identify -format '%w %h' "$work/window.png") || return 1
    read -r width height <<<"$size"
    board_in_picture "$work/window.png" $((width - 400)) $((height - 400))
}
# The reply to F5 on the board, and the cursor two squares right of it.
replied_and_moved_on() {
    local picture board reply="" square
    picture=$(drawn) || { seen="no screenshot"; return 1; }
    board=$(sed -n 1p <<<"$picture")
    for square in D6 F4 F6; do
        [[ ${board:$(index_of $square):1} == O ]] && reply=$square
    done
    seen="the window shows $board, $(sed -n 2p <<<"$picture")"
    [[ -n $reply ]] || return 1
    [[ $(sed -n 2p <<<"$picture") == "cursor: $(square_name $(($(col_of $reply) + 2)) $(row_of $reply))" ]]
}

xdotool key ctrl+b
within 10 "the cursor on D4" cursor_at 3 3 || fail "no game started on Ctrl+B"
# F5, and at once two Rights while the computer thinks for up to a second.
xdotool key f 5 Return Right Right
within 30 "the reply to F5 and the cursor two squares right of it" replied_and_moved_on ||
    fail "the keys typed while 最強 thought were lost or the reply is not one of D6, F4, F6"
kill -0 $pid || fail "the program ended"
terminate $pid
echo "passed"
