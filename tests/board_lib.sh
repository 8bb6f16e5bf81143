# Boards in the session tests: squares by name and number, boards as text as
# tavro-cli reads them, and the board read back from a picture of the window.
# Source it, then:
#   col_of F5 / row_of F5       the column and row, counted from 0 (5, 4)
#   square_name COL ROW         the square's name (5 4: F5)
#   with_stone BOARD F5 X       BOARD with X (black), O (white) or - on F5
#   $empty, $start              the empty board, the board a game starts from
#   board_in_picture IMAGE LEFT TOP
#                               what the board drawn at (LEFT, TOP) in IMAGE
#                               shows: X, O, - for each square (A1..H1,
#                               A2..H8), ? for a colour that is none of them;
#                               then a line "cursor: " and the squares that
#                               show the cursor. A square is 50 pixels, at 96
#                               dots per inch.

col_of() { echo $(($(printf '%d' "'${1:0:1}") - 65)); }
row_of() { echo $((${1:1:1} - 1)); }
square_name() { printf "\\x$(printf '%x' $((65 + $1)))%d" $(($2 + 1)); }

index_of() { echo $(($(col_of "$1") + $(row_of "$1") * 8)); }
with_stone() { local i; i=$(index_of "$2"); echo "${1:0:i}$3${1:i+1}"; }
empty=$(printf -- '-%.0s' {1..64})
start=$(with_stone "$(with_stone "$(with_stone "$(with_stone "$empty" D4 O)" E4 X)" D5 X)" E5 O)

board_in_picture() {
    local image=$1 left=$2 top=$3 format="" col row x y
    for row in 0 1 2 3 4 5 6 7; do
        for col in 0 1 2 3 4 5 6 7; do
            x=$((left + col * 50)) y=$((top + row * 50))
            format+="%[hex:p{$((x + 24)),$((y + 24))}] %[hex:p{$((x + 4)),$((y + 4))}]\n"
        done
    done
    local board="" cursor="" square=0 centre corner
    while read -r centre corner; do
        case $centre in
            000000) board+=X ;;
            FFFFFF) board+=O ;;
            C8C8C8 | 008000) board+=- ;;
            *) board+="?" ;;
        esac
        [[ $corner == 008000 ]] && cursor+="$(square_name $((square % 8)) $((square / 8))) "
        square=$((square + 1))
    done < <(timeout 5 convert "$image" -format "$format" info:)
    echo "$board"
    echo "cursor: ${cursor% }"
}
