#include "engine/Endgame.h"

#include "engine/MoveGen.h"

namespace engine {

namespace {

// 2^20 entries of 32 bytes. The solves of 最強 reach about 20 empty squares
// within a second, and visit a few million nodes of which most lie below
// the table's reach.
constexpr int kTableBits = 20;

const EndgameBuild& EndgameBuildFor(InstructionSet set) {
#if defined(TAVRO_ENGINE_HAS_V3)
    if (set == InstructionSet::X86_64_V3 && Runs(set))
        return isa_x86_64_v3::kEndgameBuild;
#endif
    static_cast<void>(set);
    return isa_baseline::kEndgameBuild;
}

int FinalDifference(Bitboard own, Bitboard opp) {
    const int difference = PopCount(own) - PopCount(opp);
    const int empties = kSquares - PopCount(own | opp);
    return difference > 0 ? difference + empties : difference < 0 ? difference - empties : 0;
}

} // namespace

EndgameSolver::EndgameSolver() : EndgameSolver(SupportedInstructionSet()) {}

EndgameSolver::EndgameSolver(InstructionSet set)
    : build_(EndgameBuildFor(set)), context_(kTableBits) {}

EndgameResult EndgameSolver::Solve(const Position& position) {
    return *Solve(position, Deadline());
}

std::optional<EndgameResult> EndgameSolver::Solve(const Position& position,
                                                  const Deadline& deadline, int alpha, int beta) {
    const bool blackToMove = position.toMove == kBlack;
    const Bitboard own = blackToMove ? position.black : position.white;
    const Bitboard opp = blackToMove ? position.white : position.black;
    context_.nodes = 0;
    context_.nextClockCheck = 0;
    context_.outOfTime = false;
    context_.deadline = deadline;
    ++context_.nodes;
    if (LegalMoves(own, opp) != 0) {
        const EndgameAnswer answer = build_.solveRoot(context_, own, opp, alpha, beta);
        if (context_.outOfTime)
            return std::nullopt;
        return EndgameResult{answer.square, answer.score};
    }
    if (LegalMoves(opp, own) == 0)
        return EndgameResult{kNoMove, FinalDifference(own, opp)};
    // A pass: the opponent's best, seen from the side that passes.
    const EndgameAnswer answer = build_.solveRoot(context_, opp, own, -beta, -alpha);
    if (context_.outOfTime)
        return std::nullopt;
    return EndgameResult{kNoMove, -answer.score};
}

} // namespace engine
