// The endgame positions of the FFO test suite (numbers 1 to 19 and 40 to 59),
// the measure by which Othello programs compare their exact solvers, with
// their published exact scores and best moves.
#pragma once

#include <span>

struct FfoPosition {
    int number;
    const char* board;     // as tavro-cli takes it: A1 B1 ... H8, X black, O white, - empty
    const char* side;      // "X" or "O", the side to move
    int score;             // the exact final stone difference for the side to move
    const char* bestMoves; // every move reaching it, e.g. "G3 C7"
};

std::span<const FfoPosition> FfoPositions();
