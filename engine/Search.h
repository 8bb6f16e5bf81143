// The computer's exact search on bitboards: the same move and the same
// values as the game's plain minimax, found with full alpha-beta, move
// ordering and a transposition table.
#pragma once

#include "engine/Bitboard.h"
#include "engine/Cpu.h"
#include "engine/Position.h"
#include "engine/Tree.h"

#include <cstdint>

namespace engine {

// The board index of "no move".
inline constexpr int kNoMove = -1;

// The engine's answer for the side to move.
struct Choice {
    int square = kNoMove; // board index col*8 + row of the move, or kNoMove
    int value = 0;        // its minimax value for the computer; 0 without a move
};

// Searches to a fixed depth, counting plies; a pass costs a ply, and a
// second pass in a row ends the line with the score of that position. Scores
// are the computer's: a maximising node is one where the computer's score is
// maximised. Each call starts from an empty table; nothing is allocated
// after construction.
class Searcher {
public:
    // Searches with the fastest build of the search this processor runs.
    Searcher();
    // Searches with the given build where it runs here, else with the
    // baseline build.
    explicit Searcher(InstructionSet set);

    // The move the side to move makes at `depth` (1 or more): the last in
    // scan order (highest column, then highest row) among the moves of the
    // best minimax value, the highest for the computer when `maximising`,
    // else the lowest. kNoMove when the side to move has no legal move,
    // whatever the depth.
    Choice BestMove(const Position& position, int depth, bool maximising = true);

    // The exact minimax value of a node at `depth` (0 or more; less counts
    // as 0) for the computer; `passAllowed` false means the ply above was a
    // pass.
    int Value(const Position& position, int depth, bool passAllowed, bool maximising);

    // Positions visited by the last call: every node searched and every
    // position scored.
    std::uint64_t Nodes() const { return context_.nodes; }

    // The build of the search in use.
    InstructionSet Set() const { return set_; }

private:
    void Start(const Position& position, bool maximising);

    InstructionSet set_;
    const TreeBuild& tree_; // the build's entry points, chosen once
    SearchContext context_;
};

} // namespace engine
