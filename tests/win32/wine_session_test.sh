#!/usr/bin/env bash
# The real tavro.exe under Wine, on a Wine virtual desktop on an Xvfb of its
# own, driven by xdotool: Ctrl+B starts a game, E, 6 and Enter place black
# on E6 and the board shows it; Alt+H, A opens the About box and Enter
# closes it; Escape during the game asks, N keeps playing, and Y closes the
# program. What the window shows is read by window_reader on the same
# desktop and from the screen's pixels, so that nothing depends on the
# machine's locale.
# Usage: wine_session_test.sh EMULATOR PATH/TO/tavro.exe PATH/TO/window_reader.exe
set -euo pipefail

emulator=$1
tavro=$2
reader=$3
source "$(dirname "$0")/../x11_session_lib.sh"
require_tools wine xdotool import
inside_xvfb "$0" "$@"

work=$(mktemp -d)
# A Wine prefix of the session's own: its wineserver serves this display only.
export TAVRO_WINEPREFIX=$work/prefix
desktop="/desktop=tavro-session,800x600"
# Wine's drive Z: is the root of the file system, in every prefix.
windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}
cleanup() {
    WINEPREFIX=$TAVRO_WINEPREFIX timeout 20 wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$emulator" explorer.exe "$desktop" "$(windows_path "$tavro")" >"$work/stdout" 2>"$work/stderr" &
pid=$!

# Runs window_reader on the game's desktop; its report lands in $work/shown.
read_window() {
    rm -f "$work/shown"
    timeout 20 "$emulator" explorer.exe "$desktop" "$(windows_path "$reader")" \
        "$(windows_path "$work")\\shown" >/dev/null 2>&1 || true
    # The reader runs apart from explorer; its report is complete once written.
    local waited
    for waited in $(seq 50); do
        [[ -s $work/shown ]] && return 0
        sleep 0.1
    done
    return 1
}
board_shown() {
    read_window || { seen="no report from window_reader"; return 1; }
    seen=$(head -1 "$work/shown")
    read -r _ board_left board_top _ _ < <(grep '^board ' "$work/shown")
    [[ -n ${board_left:-} ]]
}
box_shown() {
    read_window && grep -q '^box ' "$work/shown"
}
no_box_shown() {
    read_window && ! grep -q '^box ' "$work/shown"
}
# The colour of the screen's pixel at the centre of square (COL, ROW), whose
# pitch is 50 pixels at 96 dots per inch.
square_colour() {
    local x=$((board_left + $1 * 50 + 25)) y=$((board_top + $2 * 50 + 25))
    timeout 10 import -window root -crop "1x1+$x+$y" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -1
}
black_stone_on() {
    seen=$(square_colour "$1" "$2")
    [[ $seen == "#000000" ]]
}
program_ended() { read_window && grep -q '^no window' "$work/shown"; }

within 120 "the Tavro window on the Wine desktop" board_shown || fail "no window appeared"
# Wine names each window's X class after its program.
game_window() {
    window=$(timeout 3 xdotool search --classname '^tavro\.exe$' 2>/dev/null | tail -1)
    [[ -n $window ]]
}
within 10 "an X window of tavro.exe" game_window || fail "tavro.exe shows no X window"
focus_window "$window"

xdotool key ctrl+b
xdotool key e 6 Return
within 30 "a black stone on E6" black_stone_on 4 5 || fail "E, 6 and Enter did not place black on E6"

xdotool key alt+h a
within 30 "the About box" box_shown || fail "Alt+H, A did not open the About box"
xdotool key Return
within 30 "the About box to go" no_box_shown || fail "Enter did not close the About box"
focus_window "$window"

xdotool key Escape
within 30 "the quit question" box_shown || fail "Escape during a game did not ask"
xdotool key n
within 30 "the quit question to go" no_box_shown || fail "N did not answer the question"
board_shown || fail "N closed the game"

xdotool key Escape
within 30 "the quit question" box_shown || fail "Escape did not ask a second time"
xdotool key y
within 30 "the program to end" program_ended || fail "the game did not close after Y"
echo "passed"
