// The exact solver's recursive search, built once for each instruction set
// of Cpu.h like the designed levels' tree (see Tree.h for what the two builds
// may share).
#pragma once

#include "engine/Bitboard.h"
#include "engine/Deadline.h"
#include "engine/Tt.h"

#include <cstdint>

namespace engine {

// What one solve keeps besides the call stack.
struct EndgameContext {
    explicit EndgameContext(int tableBits) : table(tableBits) {}

    TranspositionTable table;
    std::uint64_t nodes = 0;
    // The solve gives up when this passes; it is read every few thousand
    // nodes. `outOfTime` then says that no answer of the solve holds.
    Deadline deadline;
    std::uint64_t nextClockCheck = 0;
    bool outOfTime = false;
    // Above 0, the search guesses: a node of many empty squares that a
    // shallow search judges this many judgement points beyond the window is
    // taken to lie beyond it, unsearched. Such a search is quick and nearly
    // always right; what it proves is kept apart from what an exact one does.
    int guessMargin = 0;
};

// A root's answer: the move (a board index) and its exact score, the final
// stone difference for the side to move with the empty squares going to the
// winner; or, where the score lies outside the window asked, a bound on it
// beyond the window on the same side.
struct EndgameAnswer {
    int square;
    int score;
};

struct EndgameBuild {
    // Solves a position where the side to move (`own`) has a legal move,
    // within the window alpha..beta (scores -64..64).
    EndgameAnswer (*solveRoot)(EndgameContext& context, Bitboard own, Bitboard opp, int alpha,
                               int beta);
};

namespace isa_baseline {
extern const EndgameBuild kEndgameBuild;
}
namespace isa_x86_64_v3 {
extern const EndgameBuild kEndgameBuild;
}

} // namespace engine
