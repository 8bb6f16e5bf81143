// A game set from a record: the moves played one by one from the record's
// start by the game's own rules, with the passes the rules force, and the
// player taking the side to move at the end.
#include "view/TavroView.h"

#include <algorithm>
#include <vector>

namespace {

TurnState StartOf(const GameRecordText& record) {
    if (!record.start)
        return InitialTurnState();
    TurnState state;
    std::copy(std::begin(record.start->cells), std::end(record.start->cells), state.board);
    state.turn = record.start->side;
    const auto stones = std::count_if(std::begin(state.board), std::end(state.board),
                                      [](Stone cell) { return cell != EMPTY; });
    state.moveCount = std::max(0, static_cast<int>(stones) - 4);
    return state;
}

// The computer's last turn in each state, as the game would have kept it:
// the computer's placements and its pass since the player's last move.
void SetComputerTurns(std::vector<Ply>& plies, Stone human) {
    TurnState turn; // only its computer fields are used
    bool inComputerTurn = false;
    for (Ply& ply : plies) {
        ply.before.computerTaken = turn.computerTaken;
        ply.before.computerCount = turn.computerCount;
        std::copy(std::begin(turn.computerSquares), std::end(turn.computerSquares),
                  ply.before.computerSquares);
        if (ply.chosen) {
            inComputerTurn = false;
        } else if (ply.colour != human) {
            if (!inComputerTurn) {
                turn = {};
                turn.computerTaken = 1;
                inComputerTurn = true;
            }
            if (ply.square != NO_MOVE)
                turn.computerSquares[turn.computerCount++] = ply.square;
        }
        ply.after.computerTaken = turn.computerTaken;
        ply.after.computerCount = turn.computerCount;
        std::copy(std::begin(turn.computerSquares), std::end(turn.computerSquares),
                  ply.after.computerSquares);
    }
}

} // namespace

std::optional<CTavroView::ReplayFault> CTavroView::SetGameFromRecord(const GameRecordText& record) {
    const TurnState kept = SavedTurnState();
    const TurnState start = StartOf(record);
    RestoreTurnState(start);
    std::vector<Ply> plies;
    // The side to move passes when it has no move and the other side has.
    const auto passIfStuck = [&] {
        if (SideToMoveCanPlace() || NeitherSideCanMove())
            return;
        const TurnState before = SavedTurnState();
        const Stone colour = Mover();
        ToggleTurn();
        plies.push_back({NO_MOVE, colour, false, before, SavedTurnState()});
    };
    passIfStuck();
    for (std::size_t index = 0; index < record.moves.size(); ++index) {
        const int col = record.moves[index] % 8;
        const int row = record.moves[index] / 8;
        const TurnState before = SavedTurnState();
        const Stone colour = Mover();
        if (!PlaceStone(col, row)) {
            RestoreTurnState(kept);
            return ReplayFault{static_cast<int>(index) + 1};
        }
        plies.push_back({record.moves[index], colour, false, before, SavedTurnState()});
        passIfStuck();
    }
    const Stone human = Mover();
    for (Ply& ply : plies)
        ply.chosen = ply.square != NO_MOVE && ply.colour == human;
    SetComputerTurns(plies, human);
    m_record.Start(start);
    for (const Ply& ply : plies)
        m_record.Append(ply);
    RestoreTurnState(m_record.Current());
    return std::nullopt;
}
