// The recursive search behind Searcher, built once for each instruction set
// of Cpu.h; Searcher calls the build the processor runs. What the two builds
// share is data, declarations and functions that are always inlined: any
// other function defined in a header that both include would be built twice,
// and the linker could hand the baseline build the copy made for newer
// processors (tests/instruction_set_test.sh checks the object file).
#pragma once

#include "engine/Bitboard.h"
#include "engine/Tt.h"

#include <cstdint>

namespace engine {

// What one search keeps besides the call stack.
struct SearchContext {
    explicit SearchContext(int tableBits) : table(tableBits) {}

    TranspositionTable table;
    int sign = 1; // +1 when the scores of the side to move are maximised
    std::uint64_t nodes = 0;
    // The replies that last cut frontier nodes off, the latest first; -1
    // where there is none yet.
    int frontierKillers[3] = {-1, -1, -1};
};

// The result of a root search: a board index and its value, side to move's
// score times context.sign.
struct RootResult {
    int square;
    int value;
};

// One build's entry points; `side` is the colour to move (it keys the
// table) and `material` picks the late-game score.
struct TreeBuild {
    // The best move of a root with legal moves at depth 1 or more: the last
    // in scan order among those of the highest value.
    RootResult (*searchRoot)(SearchContext& context, Bitboard own, Bitboard opp, int side,
                             bool material, int depth);
    // The exact value of a node at depth 0 or more.
    int (*searchValue)(SearchContext& context, Bitboard own, Bitboard opp, int side, bool material,
                       int depth, bool passAllowed);
};

namespace isa_baseline {
extern const TreeBuild kTreeBuild;
}
namespace isa_x86_64_v3 {
extern const TreeBuild kTreeBuild;
}

} // namespace engine
