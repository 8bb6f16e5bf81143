// The walk over the legal moves that the literal search, perft and the
// tests' plain minimax share: the board view's own rules, move by move.
#pragma once

#include "view/TavroView.h"

// Plays each legal move of the side to move on the view's board in the
// game's scan order, column by column (A1, A2 ... A8, B1 ... H8): makes the
// move, calls `visit(col, row)`, and takes the move back before the next.
// `visit` answers true to go on and false to end the walk there (a
// cut-off). Answers whether the side to move had a legal move; the board and
// the turn are left as they were found.
template <class Visit>
bool PlayEachLegalMove(CTavroView& view, Visit&& visit) {
    bool moveFound = false;
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            if (!view.CanPlace(col, row))
                continue;
            moveFound = true;
            FlipRecord record;
            view.MakeMove(record, col, row);
            const bool goOn = visit(col, row);
            view.UndoMove(record);
            if (!goOn)
                return true;
        }
    }
    return moveFound;
}
