#!/usr/bin/env bash
# The real tavro.exe under Wine, on a Wine virtual desktop on an Xvfb of its
# own, driven by xdotool: Ctrl+B starts a game, E and 5 move the cursor,
# Ctrl+Left guides along the row, 6 and Enter place black on E6 and the board
# shows it, and the computer replies; Enter on its stone is refused; Alt+H, A opens the About box and Enter
# closes it; Escape during the game asks, N keeps playing, and Y closes the
# program. What the window shows is read by window_reader on the same
# desktop and from the screen's pixels, so that nothing depends on the
# machine's locale. What the player hears goes through Wine's sound driver
# to a PulseAudio server of the test's own, whose null sink is recorded: every
# clip must be in the recording, whole and in order.
# Usage: wine_session_test.sh EMULATOR tavro.exe window_reader.exe tavro-cli.exe tavro_clip_match.exe
set -euo pipefail

emulator=$1
tavro=$2
reader=$3
tavro_cli=$4
clip_match=$5
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/x11_session_lib.sh"
source "$here/clips_lib.sh"
source "$here/board_lib.sh"
require_tools wine xdotool import
[[ -z $("$here/sound_server.sh" missing pulseaudio) ]] ||
    { echo "skipped: PulseAudio's tools are not installed"; exit 77; }
inside_xvfb "$0" "$@"

work=$(mktemp -d)
# A Wine prefix of the session's own: its wineserver serves this display only.
export TAVRO_WINEPREFIX=$work/prefix
# Wine's drive Z: is the root of the file system, in every prefix.
windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}
cleanup() {
    WINEPREFIX=$TAVRO_WINEPREFIX timeout 20 wineserver -k 2>/dev/null || true
    "$here/sound_server.sh" kill "$work/sound" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The prefix is made first, within its own bound, so that the waits below
# count only the program's time.
timeout 240 "$emulator" cmd.exe /c exit >/dev/null 2>&1 ||
    fail "waited 240 s for Wine to make the prefix $TAVRO_WINEPREFIX and run a command in it"

# The player's loudspeaker: Wine's sound driver (winepulse) plays to the
# test's own server, whose sink is recorded. The build's prefixes are made
# without an audio driver; this one gets it back.
mkdir -p "$work/sound"
"$here/sound_server.sh" start pulseaudio "$work/sound" || fail "the sound server did not start"
export XDG_RUNTIME_DIR=$work/sound PULSE_RUNTIME_PATH=$work/sound/pulse
unset PULSE_SERVER
timeout 60 "$emulator" reg.exe delete 'HKCU\Software\Wine\Drivers' /v Audio /f >/dev/null 2>&1 ||
    fail "could not give Wine's audio driver back in $TAVRO_WINEPREFIX"
# Every program of the prefix runs on one virtual desktop of 800 x 600 (with
# no window manager, a closing window costs Wine 2 s otherwise), the game and
# the reader alike, however long the desktop's own process lives.
wine_setting() { # KEY NAME DATA: a text value under HKCU\Software\Wine\KEY
    timeout 60 "$emulator" reg.exe add "HKCU\\Software\\Wine\\$1" /v "$2" /d "$3" /f >/dev/null 2>&1 ||
        fail "could not set Wine's $1 $2 to $3"
}
wine_setting Explorer Desktop Default
wine_setting 'Explorer\Desktops' Default 800x600
"$here/sound_server.sh" record "$work/sound" "$work/heard.raw" || fail "the recording did not start"
mkdir "$work/clips"
timeout 60 "$emulator" "$tavro_cli" clips export "$(windows_path "$work/clips")" >/dev/null ||
    fail "tavro-cli.exe clips export failed"

"$emulator" "$tavro" >"$work/stdout" 2>"$work/stderr" &
pid=$!

# Runs window_reader on the game's desktop; its report lands in $work/shown.
read_window() {
    rm -f "$work/shown"
    timeout 20 "$emulator" "$reader" \
        "$(windows_path "$work")\\shown" >/dev/null 2>&1 || true
    # The reader runs apart from explorer; its report is complete once written.
    within 5 "window_reader's report" test -s "$work/shown" >/dev/null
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
# What the board on the screen shows (board_in_picture), on one line.
board_read() {
    timeout 10 import -window root -crop "400x400+$board_left+$board_top" "$work/board.png" &&
        board_in_picture "$work/board.png" 0 0 | paste -sd' '
}
board_shows() { # BOARD CURSOR
    seen=$(board_read) && [[ $seen == "$1 cursor: $2" ]]
}

within 120 "the Tavro window on the Wine desktop" board_shown || fail "no window appeared"
# Wine names each window's X class after its program. Only a window on the
# screen can take the keyboard: Wine also makes windows it never shows, and
# one found before it is mapped refuses the focus (BadMatch).
game_window() {
    window=$(timeout 3 xdotool search --onlyvisible --classname '^tavro\.exe$' 2>/dev/null | tail -1)
    [[ -n $window ]]
}
within 10 "an X window of tavro.exe" game_window || fail "tavro.exe shows no X window"
focus_window "$window"

after_e6=$(with_stone "$(with_stone "$start" E6 X)" E5 X)
# The computer, white at the normal level (depth 5), replies; the cursor
# follows its stone.
reply=$(timeout 60 "$emulator" "$tavro_cli" move "$after_e6" O 5 | tr -d '\r' | cut -d' ' -f1)
# Each of white's three replies (D6, F4, F6) turns the black stone between it
# and D4.
case $reply in D6 | F4 | F6) ;; *) fail "tavro-cli.exe says the computer plays '$reply'" ;; esac
between=$(square_name $((($(col_of "$reply") + 3) / 2)) $((($(row_of "$reply") + 3) / 2)))
after_reply=$(with_stone "$(with_stone "$after_e6" "$reply" O)" "$between" O)
expected=(
    $(announce D4 O)       # Ctrl+B: the cursor starts on D4
    $(announce E4 X)       # E: column E
    $(announce E5 O)       # 5: row 5
    $(announce D5 X)       # Ctrl+Left: the line guide stops at D5, the last stone
    $(announce E6 -)       # 6: row 6
    $(announce "$reply" O) # Enter: black on E6, and the cursor follows the reply
    200                    # Enter again: the square is taken
)

xdotool key ctrl+b
xdotool key e 5 ctrl+Left 6 Return
within 30 "a black stone on E6" black_stone_on 4 5 || fail "E, 5, Ctrl+Left, 6 and Enter did not place black on E6"
within 30 "the board after the computer's reply $reply" board_shows "$after_reply" "$reply" ||
    fail "after black on E6 and white's reply on $reply the screen shows another board"
echo "after Enter on E6 and white's reply on $reply the screen shows (A1..H8, then the cursor): $seen"
xdotool key Return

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
"$here/sound_server.sh" stop-recording "$work/sound"
# Wine's sound driver keeps only a few tens of milliseconds in hand and runs
# dry now and then on a busy machine, then plays on: silence within a clip is
# allowed and reported; a sample lost or changed is not.
echo "heard:"
timeout 60 "$emulator" "$clip_match" --dropouts "$(windows_path "$work/heard.raw")" "$(windows_path "$work/clips")" \
    "${expected[@]}" | tr -d '\r' || {
    # Kept for a look at what was heard instead (tavro_clip_match --sounds).
    kept=${TMPDIR:-/tmp}/tavro-wine-session-heard.raw
    cp "$work/heard.raw" "$kept" || true
    fail "the player did not hear ${expected[*]}, and nothing else (the recording is kept in $kept)"
}
echo "passed"
