#pragma once

#include "notation/Board.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A game record as Othello players copy it: the moves in the order played,
// each a lower-case column letter and a row digit, no spaces, passes not
// written ("f5d6c3d3c4"). A game that did not start from the initial
// position has that position first: its 64 board characters (A1 B1 ... H8,
// row by row; X black, O white, - empty) and the side to move (X or O),
// each followed by a space: "---...--- X f5d6". Reading takes upper or lower
// case, * for black and . for empty too, and ignores spaces and line breaks.
// Which moves are legal is the game's to say: a record here is only text.

// The position a record starts from.
struct RecordStart {
    std::int32_t cells[64]; // board order, m_board[col*8 + row]
    int side;               // the side to move: 0 black, 1 white
};

struct GameRecordText {
    std::optional<RecordStart> start; // nothing: the initial position, black to move
    std::vector<int> moves;           // square codes col + row*8, in order
};

// Why a text is not a record. The first fault found is the one told.
enum class RecordFault {
    kEmpty,        // nothing but spaces and line breaks
    kBadCharacter, // a character that belongs nowhere in a record
    kBadSquare,    // a move whose column is not a..h or whose row is not 1..8
    kNoRow,        // the text ends after a move's column letter
    kShortBoard,   // the text ends inside the starting position's board
    kBadSide,      // the side to move after the board is not X or O
};

struct RecordTextError {
    RecordFault fault = RecordFault::kEmpty;
    std::string text;  // the character or the move at fault, as written
    int character = 0; // where it starts: 1 for the text's first character
    int move = 0;      // for a move: its number in the record, from 1
    int squares = 0;   // for a short board: the squares it has
};

struct ParsedRecord {
    std::optional<GameRecordText> record;
    RecordTextError error; // when there is no record
};

ParsedRecord ParseRecord(std::string_view text);
std::string WriteRecord(const GameRecordText& record);

// A move as a record writes it: "f5".
std::string RecordMoveName(int squareCode);
