#include "engine/Search.h"

#include "engine/Evaluate.h"
#include "engine/MoveGen.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// 32,768 entries of 32 bytes: a megabyte, which the processor's second-level
// cache can keep between moves. Larger tables were not faster on the bench
// suite; a move searches at most a few tens of thousands of inner nodes.
constexpr int kTableBits = 15;

// No line is longer: every move fills a square, and two passes in a row end
// it. Deeper searches are searched this deep, which changes no value and
// keeps depths within the table's byte.
constexpr int kLongestLine = 2 * kSquares;

// The entry points of a build that runs here.
const TreeBuild& TreeBuildFor(InstructionSet set) {
#if defined(TAVRO_ENGINE_HAS_V3)
    if (set == InstructionSet::X86_64_V3)
        return isa_x86_64_v3::kTreeBuild;
#endif
    static_cast<void>(set);
    return isa_baseline::kTreeBuild;
}

} // namespace

Searcher::Searcher() : Searcher(SupportedInstructionSet()) {}

Searcher::Searcher(InstructionSet set)
    : set_(Runs(set) ? set : InstructionSet::Baseline), tree_(TreeBuildFor(set_)),
      context_(kTableBits) {}

void Searcher::Start(const Position& position, bool maximising) {
    context_.table.Clear();
    context_.nodes = 0;
    std::fill(std::begin(context_.frontierKillers), std::end(context_.frontierKillers), -1);
    const bool computerToMove = position.toMove == position.computer;
    context_.sign = maximising == computerToMove ? 1 : -1;
}

Choice Searcher::BestMove(const Position& position, int depth, bool maximising) {
    Start(position, maximising);
    const bool blackToMove = position.toMove == kBlack;
    const Bitboard own = blackToMove ? position.black : position.white;
    const Bitboard opp = blackToMove ? position.white : position.black;
    ++context_.nodes;
    if (LegalMoves(own, opp) == 0 || depth < 1)
        return Choice{};
    const RootResult best = tree_.searchRoot(context_, own, opp, position.toMove,
                                             position.moveCount > kMaterialAfterMoveCount,
                                             std::min(depth, kLongestLine));
    return Choice{best.square, maximising ? best.value : -best.value};
}

int Searcher::Value(const Position& position, int depth, bool passAllowed, bool maximising) {
    Start(position, maximising);
    const bool blackToMove = position.toMove == kBlack;
    const Bitboard own = blackToMove ? position.black : position.white;
    const Bitboard opp = blackToMove ? position.white : position.black;
    const int value = tree_.searchValue(context_, own, opp, position.toMove,
                                        position.moveCount > kMaterialAfterMoveCount,
                                        std::clamp(depth, 0, kLongestLine), passAllowed);
    return maximising ? value : -value;
}

} // namespace engine
