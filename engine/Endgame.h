// The exact endgame solver: the best move of a position and the exact final
// stone difference it leads to with best play by both sides, the empty
// squares of a game that ends early going to the winner, as Othello scores.
#pragma once

#include "engine/Cpu.h"
#include "engine/Deadline.h"
#include "engine/EndgameTree.h"
#include "engine/Position.h"
#include "engine/Search.h"

#include <cstdint>
#include <optional>

namespace engine {

struct EndgameResult {
    // The board index col*8 + row of a best move for the side to move;
    // kNoMove when it must pass or the game is over.
    int square = kNoMove;
    // The final stone difference for the side to move, -64..64.
    int score = 0;
};

// Solves positions to the end. Holds a table of 32 MB (touched only as
// used) that keeps what it proved from one solve to the next: the bounds
// it holds are facts about positions, true in any later solve.
class EndgameSolver {
public:
    // Solves with the fastest build this processor runs.
    EndgameSolver();
    // Solves with the given build where it runs here, else the baseline.
    explicit EndgameSolver(InstructionSet set);

    // The best move and exact score for `position.toMove`; `computer` and
    // `moveCount` play no part.
    EndgameResult Solve(const Position& position);
    // The same, or nothing if `deadline` passes first. With a window
    // alpha < beta narrower than -64..64, `score` is exact only inside it;
    // outside, it is a bound beyond the window on the same side, and
    // `square` a move that reaches beta where the score is at least beta.
    // (-1, 1) asks only whether the side to move wins, draws or loses.
    std::optional<EndgameResult> Solve(const Position& position, const Deadline& deadline,
                                       int alpha = -kSquares, int beta = kSquares);

    // Positions visited by the last solve.
    std::uint64_t Nodes() const { return nodes_; }

    // Forgets what earlier solves proved, so that a solve is timed alone.
    void Forget() { context_.table.Clear(); }

private:
    std::optional<EndgameResult> SolveByTests(const Position& position, const Deadline& deadline);
    std::optional<EndgameResult> Tests(const Position& position, const Deadline& deadline,
                                       int guess, int guessMargin);
    std::optional<EndgameResult> Search(const Position& position, const Deadline& deadline,
                                        int alpha, int beta, int guessMargin);

    const EndgameBuild& build_;
    EndgameContext context_;
    std::uint64_t nodes_ = 0;
};

} // namespace engine
