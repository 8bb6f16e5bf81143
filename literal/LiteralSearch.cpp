#include "literal/LiteralSearch.h"

#include "literal/LegalMoves.h"

#include <algorithm>

void SetComputerToMove(CTavroView& view, const std::int32_t (&cells)[64], int turn, int moveCount) {
    std::copy(std::begin(cells), std::end(cells), std::begin(view.m_board));
    view.m_turn = turn;
    view.m_humanWhite = 1 - turn;
    view.m_moveCount = moveCount;
}

// A maximising node keeps its best score in alpha, a minimising node in beta;
// the other bound is the parent's best so far. The cut-off test is strict and
// an equal score replaces the best, so the root answers the last move in the
// column-major scan among those with the highest minimax value.
int LiteralSearch::Search(int maximising, int depth, int passAllowed, int alpha, int beta) {
    ++nodes;
    if (depth == 0)
        return view.Evaluate();
    if (maximising)
        alpha = SCORE_MIN;
    else
        beta = SCORE_MAX;

    int bestCol = 0;
    int bestRow = 0;
    bool cutOff = false;
    const bool moveFound = PlayEachLegalMove(view, [&](int col, int row) {
        const int score = Search(1 - maximising, depth - 1, 1, alpha, beta);
        int& best = maximising ? alpha : beta;
        if (maximising ? score >= best : score <= best) {
            best = score;
            bestCol = col;
            bestRow = row;
        }
        cutOff = alpha > beta;
        return !cutOff;
    });
    if (cutOff)
        return maximising ? alpha : beta;

    const bool root = depth == view.m_rootDepth;
    if (moveFound) {
        if (root)
            return SquareCode(bestCol, bestRow);
        return maximising ? alpha : beta;
    }
    if (root)
        return NO_MOVE;
    if (passAllowed) {
        view.ToggleTurn();
        const int score = Search(1 - maximising, depth - 1, 0, alpha, beta);
        view.ToggleTurn();
        return score;
    }
    return view.Evaluate();
}

int LiteralSearch::Move(int depth) {
    view.m_rootDepth = depth;
    return Search(1, depth, 1, SCORE_MIN, SCORE_MAX);
}
