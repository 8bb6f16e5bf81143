#include "cli/Perft.h"

#include "literal/LegalMoves.h"

std::uint64_t Perft(CTavroView& view, int depth, bool passAllowed) {
    if (depth == 0)
        return 1;
    std::uint64_t leaves = 0;
    const bool moveFound = PlayEachLegalMove(view, [&](int, int) {
        leaves += Perft(view, depth - 1, true);
        return true;
    });
    if (moveFound)
        return leaves;
    if (!passAllowed)
        return 1;
    view.ToggleTurn();
    leaves = Perft(view, depth - 1, false);
    view.ToggleTurn();
    return leaves;
}
