#pragma once

#include "notation/Board.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Everything the turn logic keeps between two moves: restoring it puts the
// game back exactly where it was.
struct TurnState {
    std::int32_t board[64]{}; // m_board
    std::int32_t turn = 0;    // m_turn
    std::int32_t moveCount = 0;
    // The computer's last turn, for the L key (m_computerTurn).
    std::int32_t computerTaken = 0;
    std::int32_t computerCount = 0;
    std::int32_t computerSquares[60]{};

    bool operator==(const TurnState&) const = default;
};

// The start of every new game: D4 and E5 white, E4 and D5 black, black to
// move, no stone placed, the computer yet to move.
TurnState InitialTurnState();

// One stone placed, or one pass, with the game as it was before and after.
struct Ply {
    std::int32_t square; // its square code, or NO_MOVE for a pass
    Stone colour;        // who placed it, or who passed
    bool chosen;         // a move the player chose: where a take-back stops
    TurnState before;
    TurnState after;
};

// The game so far, ply by ply from where it started, and the plies taken
// back that can be played again. A take-back goes back to before the
// player's last move; a replay goes forward to before the player's next
// move, or to the end; a new ply drops what could have been replayed.
class GameRecord {
public:
    // A new game from `start`.
    void Start(const TurnState& start);
    // The ply just played. When `before` is not where the record stands (the
    // game was set from outside), the record starts again from there.
    void Append(const Ply& ply);

    // The plies the next take-back takes back, in the order played; none
    // when the player has no move to take back.
    std::span<const Ply> NextTakeBack() const;
    // The plies the next replay plays again; none when nothing was taken back.
    std::span<const Ply> NextReplay() const;
    // Takes back or replays those plies, answering the state to restore.
    TurnState TakeBack();
    TurnState Replay();

    // The plies played, in order, and where the game started.
    std::span<const Ply> Played() const { return {plies_.data(), played_}; }
    const TurnState& StartState() const { return start_; }
    // Whether any game has started since the program did.
    bool Started() const { return started_; }
    // Where the record stands: after its last ply played, or at its start.
    const TurnState& Current() const;

private:
    std::size_t LastChosenBefore(std::size_t end) const;

    TurnState start_;
    std::vector<Ply> plies_;
    std::size_t played_ = 0;
    bool started_ = false;
};
