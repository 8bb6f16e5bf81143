// 最強's search before the end is in reach: depth-first to a given depth on
// its judgement (Judge.h), built once for each instruction set of Cpu.h like
// the designed levels' tree (see Tree.h for what the two builds may share).
#pragma once

#include "engine/Bitboard.h"
#include "engine/Cpu.h"
#include "engine/Deadline.h"
#include "engine/JudgeTable.h"
#include "engine/Tt.h"

#include <cstdint>

namespace engine {

// What the searches of one move keep besides the call stack. The table
// serves every depth of the move's iterative deepening.
struct MidgameContext {
    explicit MidgameContext(int tableBits) : table(tableBits) {}

    TranspositionTable table;
    // The learned judgement's weights (JudgeTable.h), or null for the rule
    // of thumb that the learning starts from.
    const std::int16_t* judgeWeights = BuiltInJudgeWeights();
    std::uint64_t nodes = 0;
    // The search gives up when this passes; it is read every thousand nodes
    // or so. `outOfTime` then says that the search was cut short.
    Deadline deadline;
    std::uint64_t nextClockCheck = 0;
    bool outOfTime = false;
};

// A root's answer at one depth: the best move (a board index) and its score
// in judgement points. When the search ran out of time, the best of the
// moves whose search finished (the first of them is the one the last depth
// found best, tried first), or square -1 when not even that one finished.
struct MidgameAnswer {
    int square;
    int score;
};

struct MidgameBuild {
    // Searches a position where the side to move (`own`) has a legal move,
    // `depth` plies deep (1 or more), trying `firstSquare` first (-1: none).
    MidgameAnswer (*searchRoot)(MidgameContext& context, Bitboard own, Bitboard opp, int depth,
                                int firstSquare);
};

namespace isa_baseline {
extern const MidgameBuild kMidgameBuild;
}
namespace isa_x86_64_v3 {
extern const MidgameBuild kMidgameBuild;
}

// The build of `set` where this processor runs it, else the baseline.
const MidgameBuild& MidgameBuildFor(InstructionSet set);

} // namespace engine
