#!/usr/bin/env bash
# What a blind player hears from the real screen reader: the real tavro on
# Xvfb under openbox, with Orca and its defaults, played from the keyboard as
# a player plays it; Orca's speech for each key read from its debug log (and
# what the speech synthesizer was given, from speech-dispatcher), checked
# against a table, and written key by key into a transcript.
#
# Each row of the table is
#   play SAYS NOT KEY 'WORDS' 'UNSAID' 'what the player does'
# WORDS is an extended regular expression that must be in what Orca said for
# the key; UNSAID one that must be neither in what it said nor in what the
# speech synthesizer was given (empty: no check). SAYS and NOT are the
# verdicts of the two checks: "right" for what the player hears right today,
# "known" for a fault the program still has, "-" for no check. A known fault
# prints "KNOWN FAULT: ..." and lets the test pass; once the program is
# mended it prints "NOW RIGHT: ...", and that "known" becomes "right".
#
# Usage: orca_session_test.sh TAVRO TRANSCRIPT
set -euo pipefail

tavro=$1 transcript=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/orca_session_lib.sh"
require_tools dbus-run-session
orca_session_tools
inside_xvfb "$0" "$@"
if [[ -z ${TAVRO_INSIDE_DBUS:-} ]]; then
    TAVRO_INSIDE_DBUS=1 exec dbus-run-session -- "$0" "$@"
fi
trap orca_session_stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The bounds of one key's wait: a key Orca answers right gets all the time a
# busy machine needs; a known fault, whose words may never come, less; a key
# that needs no words is done when Orca has been quiet after it.
right_seconds=30 known_seconds=6 quiet_seconds=3

failures=0 known_faults=0 now_right=0
: >"$transcript"

play() {
    local says=$1 not=$2 key=$3 words=$4 unsaid=$5 what=$6 seconds=$right_seconds problem status
    [[ $says == right ]] || seconds=$known_seconds
    [[ -n $words ]] || seconds=$quiet_seconds
    problem="" status=0
    orca_key "$key" "$seconds" "$words" || status=$?
    ((status != 2)) || fail "$seen"
    kill -0 "$pid" 2>/dev/null || fail "the program ended on ${key:-its start}"
    ((status == 0)) || [[ -z $words ]] || problem=" ($seen)"
    printf '%s\t%s\t%s\t%s\t%s ms\n' "${key:-(start)}" "${focus:--}" "${said:--}" "${heard:--}" "$spoke_ms" >>"$transcript"
    if [[ -n $words && ! $said =~ $words ]]; then
        verdict "$says" "$key" "$what" "Orca did not say /$words/$problem"
    else
        verdict "$says" "$key" "$what" ""
    fi
    if [[ -n $unsaid && $said =~ $unsaid ]]; then
        verdict "$not" "$key" "$what" "Orca said /$unsaid/"
    elif [[ -n $unsaid && $heard =~ $unsaid ]]; then
        verdict "$not" "$key" "$what" "the synthesizer was given /$unsaid/"
    elif [[ -n $unsaid ]]; then
        verdict "$not" "$key" "$what" ""
    fi
}

# verdict right|known|- KEY WHAT PROBLEM: one check of a row, by the row's
# verdict for it; PROBLEM is empty when the player heard it right.
verdict() {
    local expected=$1 key=${2:-(start)} what=$3 problem=$4
    case $expected:${problem:+wrong} in
    right:) ;;
    known:)
        echo "NOW RIGHT: $key ($what): Orca said '$said'; this check's \"known\" becomes \"right\""
        now_right=$((now_right + 1))
        ;;
    known:wrong)
        echo "KNOWN FAULT: $key ($what): $problem; Orca said '${said:-nothing}'"
        known_faults=$((known_faults + 1))
        ;;
    *)
        echo "FAILED: $key ($what): $problem; Orca said '${said:-nothing}', the synthesizer was given '${heard:-nothing}'"
        failures=$((failures + 1))
        ;;
    esac
}

question='ゲーム中ですが終了しますか'
check='check box'

orca_session_start "$tavro"

# Orca hears the window open, and the board, which has the keyboard.
play right -     ''     '盤 canvas'            ''  'the window opens on the board'
play right -     alt+g  '黒先手で開始 Ctrl\+B' ''  'the Game menu opens on its first item'
play right -     Down   '白後手で開始 Ctrl\+W' ''  'its second item'
play right -     KP_Enter '白後手で開始.*2 of 3' '' 'Where Am I: its place among the items'
play right -     Down   '終了'                 ''  'the separator is passed over'
play right -     Escape 'ゲーム'               ''  'the menu closes, the menu bar stays on Game'
play right -     Escape '盤 canvas'            ''  'the menu bar lets the board have the keys'
# Outside a game Volume and Line guide are grayed: the keys stop on them,
# and Orca says that they cannot be chosen now.
play right -     alt+v  '音量 collapsed grayed' '' 'the Voice menu outside a game'
play right -     Down   'ラインガイド collapsed grayed' '' 'Line guide, grayed too'
play right -     Down   "石情報のみガイド.*$check.*not checked" '' 'the first check item'
play right -     Escape '音声'                 ''  'the menu closes, the menu bar stays on Voice'
play right -     Escape '盤 canvas'            ''  'the menu bar lets go'
play right -     F10    '黒先手で開始'         ''  'F10 opens the first menu'
play right -     Escape ''                     ''  'the menu closes'
play right -     Escape '盤 canvas'            ''  'the menu bar lets go'
play right -     ctrl+b ''                     ''  'a game starts, Black to move'
play right -     Right  ''                     ''  'the cursor moves on the board'
play right -     Down   ''                     ''  'the cursor moves on the board'
play right -     alt+v  '音量'                 ''  'the Voice menu during the game'
play right -     KP_Enter '音量.*1 of 5'       ''  'Where Am I: every item is counted, the check items too'
play right -     Right  '上げる Ctrl\+U'       ''  'into the Volume menu'
play right -     Left   '音量'                 ''  'back out of the Volume menu'
play right -     Down   'ラインガイド'         ''  'the Line guide menu'
play right -     Right  '上 Ctrl'              ''  'into the Line guide menu'
play right -     Up     "最後までガイド.*$check.*not checked" '' 'up to its last item, a check item, off'
play right -     Left   'ラインガイド'         ''  'back out of the Line guide menu'
play right -     Down   "石情報のみガイド.*$check.*not checked"     '' 'a check item, off'
play right -     Down   "キーで読み上げを中断.*$check.*not checked" '' 'a check item, off'
play right -     Down   "詳しい読み上げ.*$check.*not checked"       '' 'a check item, off'
play right -     KP_Enter "詳しい読み上げ $check not checked" '' 'Where Am I names the check item'
play right -     Return '盤 canvas'            ''  'Enter turns it on and closes the menu'
play right -     alt+v  '音量'                 ''  'the Voice menu again'
play right -     Up     "詳しい読み上げ.*$check checked" '' 'up to the last item, now on'
play right -     Escape '音声'                 ''  'the menu closes'
play right -     Escape '盤 canvas'            ''  'the menu bar lets go'
# During a game Level is grayed, and said to be.
play right -     alt+s  'レベル collapsed grayed' '' 'the Settings menu during the game'
play right -     Down   "カーソル移動を許可.*$check" '' 'the check item after it'
play right -     Escape '設定'                 ''  'the menu closes'
play right -     Escape '盤 canvas'            ''  'the menu bar lets go'
# The game record's menu before any move: taking back and replaying are
# grayed (Orca leaves out the shortcut of an item that cannot be chosen), the
# hint can be asked for.
play right -     alt+k  '元に戻す grayed'      ''  'the record menu before a move: take back grayed'
play right -     Down   'やり直し grayed'      ''  'replay, grayed too'
play right right Down   'ヒント Ctrl\+H'       'grayed' 'the hint, not grayed'
play right -     Escape '棋譜'                 ''  'the menu closes'
play right -     Escape '盤 canvas'            ''  'the menu bar lets go'
play right right alt+h  'バージョン情報'       'dot dot dot' 'the Help menu opens on About'
play right right Return 'Version.*OK push button' 'Version.*Version' 'the About box, its version once'
play right -     Return '盤 canvas'            ''  'the About box closes'
play right right Escape "$question.*はい.*push button" "$question.*$question" 'leaving a game asks, once'
play right -     n      '盤 canvas'            ''  'No: the game goes on'

echo "--- key, what has the keyboard after it, what Orca said, what the synthesizer was given, ms from the key to Orca's answer:"
cat "$transcript"
cut -f5 "$transcript" | sed -n 's/^\([0-9][0-9]*\) ms$/\1/p' | sort -n |
    awk '{ ms[NR] = $1 } END { if (NR) printf "--- Orca answered %d keys, %d ms after the key (median), %d ms at the most\n", NR, ms[int((NR + 1) / 2)], ms[NR] }'
echo "--- $known_faults known faults, $now_right checks now right"
((failures == 0)) || fail "$failures keys were not spoken as a player needs"
echo passed
