#include "tests/support/PlainMinimax.h"

#include "literal/LegalMoves.h"

int PlainMinimax::Value(int maximising, int depth, int passAllowed, bool root) {
    if (depth == 0)
        return view.Evaluate();
    int best = maximising ? SCORE_MIN : SCORE_MAX;
    const bool moveFound = PlayEachLegalMove(view, [&](int col, int row) {
        const int score = Value(1 - maximising, depth - 1, 1);
        if (maximising ? score >= best : score <= best) {
            best = score;
            if (root)
                bestCode = SquareCode(col, row);
        }
        return true;
    });
    if (moveFound)
        return best;
    if (!passAllowed)
        return view.Evaluate();
    view.ToggleTurn();
    const int score = Value(1 - maximising, depth - 1, 0);
    view.ToggleTurn();
    return score;
}
