// 最強 (strongest), the level above the three designed ones: it thinks for a
// bounded time rather than to a fixed depth, judges positions as a player
// does (Judge.h), and plays the rest of the game exactly as soon as it can
// solve it within the same time.
//
// For the window: keep one StrongestPlayer for the program's life (it holds
// about 40 MB of tables, allocated once, touched only as used) and ask it
// on the window's thread when it is the computer's turn:
//
//     const int square = player.ChooseMove(position);
//
// with the game's engine::Position (PositionFromCells). The answer is a
// board index col*8 + row, or kNoMove when the side to move has no legal
// move (a pass). It never takes longer than the budget, 1 s by default, of
// wall-clock time, and so never more than that of one core.
#pragma once

#include "engine/Cpu.h"
#include "engine/Deadline.h"
#include "engine/Endgame.h"
#include "engine/MidgameTree.h"
#include "engine/Position.h"
#include "engine/Search.h"

#include <chrono>
#include <cstdint>

namespace engine {

// How long 最強 may think about one move.
inline constexpr std::chrono::milliseconds kStrongestBudget{1000};

// How the last move was found, for tavro-cli and the benchmarks.
struct StrongestThought {
    bool solved = false; // the move is a proven best one, `score` the exact final difference
    int depth = 0;       // else the deepest search completed, in plies
    int score = 0;       // judgement points of that search, or the exact final difference
    std::uint64_t nodes = 0;
    std::chrono::steady_clock::duration time{};
};

class StrongestPlayer {
public:
    // Plays with the fastest build of the search this processor runs.
    StrongestPlayer();
    explicit StrongestPlayer(InstructionSet set);

    // The move for the side to move of `position` (`toMove`; `computer` and
    // `moveCount` play no part): a board index col*8 + row, or kNoMove when
    // it has no legal move. Returns within `budget` from the call.
    int ChooseMove(const Position& position, std::chrono::milliseconds budget = kStrongestBudget);

    // How the last ChooseMove found its move.
    const StrongestThought& LastThought() const { return thought_; }

private:
    int Solve(const Position& position, const Deadline& deadline);
    int Deepen(Bitboard own, Bitboard opp, const Deadline& deadline);

    const MidgameBuild& midgame_;
    MidgameContext context_;
    EndgameSolver solver_;
    StrongestThought thought_;
};

} // namespace engine
