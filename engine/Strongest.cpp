#include "engine/Strongest.h"

#include "engine/MoveGen.h"

namespace engine {

namespace {

// 2^18 entries of 32 bytes for the search before the end: 8 MB.
constexpr int kTableBits = 18;

// Up to this many empty squares the exact solve comes first: it takes a
// small part of the budget (tavro-cli bench --endgame: the FFO positions
// of 14 to 16 empty squares take a few hundredths of a second).
constexpr int kSolveFirstEmpties = 16;

// Up to this many, a solve is tried after a search with a share of the
// budget has found a move to play should the solve not finish.
constexpr int kSolveTriedEmpties = 24;
constexpr double kFallbackShare = 0.2;

// The part of the budget the search may use: the rest covers reading the
// clock only every thousand nodes or so, and returning.
constexpr double kUsableShare = 0.9;

// A deeper search starts only while less than this share of the time has
// gone: each depth takes several times the one before.
constexpr double kDeepenWhileShare = 0.4;

} // namespace

const MidgameBuild& MidgameBuildFor(InstructionSet set) {
#if defined(TAVRO_ENGINE_HAS_V3)
    if (set == InstructionSet::X86_64_V3 && Runs(set))
        return isa_x86_64_v3::kMidgameBuild;
#endif
    static_cast<void>(set);
    return isa_baseline::kMidgameBuild;
}

StrongestPlayer::StrongestPlayer() : StrongestPlayer(SupportedInstructionSet()) {}

StrongestPlayer::StrongestPlayer(InstructionSet set)
    : midgame_(MidgameBuildFor(set)), context_(kTableBits), solver_(set) {}

int StrongestPlayer::ChooseMove(const Position& position, std::chrono::milliseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    thought_ = {};
    const bool blackToMove = position.toMove == kBlack;
    const Bitboard own = blackToMove ? position.black : position.white;
    const Bitboard opp = blackToMove ? position.white : position.black;
    const Bitboard moves = LegalMoves(own, opp);
    if (moves == 0)
        return kNoMove;
    if ((moves & (moves - 1)) == 0)
        return LowestSquare(moves); // the only move: nothing to think about
    const Deadline deadline(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget * kUsableShare));
    const int empties = kSquares - PopCount(own | opp);
    int square = kNoMove;
    context_.nodes = 0;
    if (empties <= kSolveFirstEmpties) {
        square = Solve(position, deadline);
        if (square == kNoMove)
            square = Deepen(own, opp, deadline);
    } else if (empties <= kSolveTriedEmpties) {
        const int searched = Deepen(own, opp, deadline.Within(kFallbackShare));
        square = Solve(position, deadline);
        if (square == kNoMove)
            square = searched;
    } else {
        square = Deepen(own, opp, deadline);
    }
    thought_.nodes += context_.nodes;
    thought_.time = std::chrono::steady_clock::now() - start;
    return square;
}

// The move of the exact solve where it finishes by the deadline; else that
// of a solve of who wins where it finishes and finds a win or a draw (a
// move that loses anyway is better chosen by the search, which plays for
// the opponent's mistakes); else kNoMove.
int StrongestPlayer::Solve(const Position& position, const Deadline& deadline) {
    const std::optional<EndgameResult> outcome = solver_.Solve(position, deadline, -1, 1);
    thought_.nodes += solver_.Nodes();
    if (!outcome)
        return kNoMove;
    const std::optional<EndgameResult> exact = solver_.Solve(position, deadline);
    thought_.nodes += solver_.Nodes();
    if (exact) {
        thought_.solved = true;
        thought_.score = exact->score;
        return exact->square;
    }
    if (outcome->score < 0)
        return kNoMove;
    thought_.score = outcome->score;
    return outcome->square;
}

// Iterative deepening until the deadline: the move of the deepest search,
// or of a search cut short by the clock where it proved a move better.
int StrongestPlayer::Deepen(Bitboard own, Bitboard opp, const Deadline& deadline) {
    context_.deadline = deadline;
    context_.outOfTime = false;
    context_.nextClockCheck = 0;
    const auto total = deadline.Left();
    const int empties = kSquares - PopCount(own | opp);
    int best = LowestSquare(LegalMoves(own, opp));
    for (int depth = 1; depth <= empties; ++depth) {
        const MidgameAnswer answer = midgame_.searchRoot(context_, own, opp, depth, best);
        if (answer.square >= 0) {
            best = answer.square;
            thought_.score = answer.score;
        }
        if (context_.outOfTime)
            break;
        thought_.depth = depth;
        if (deadline.Left() < total - total * kDeepenWhileShare)
            break;
    }
    return best;
}

} // namespace engine
