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

} // namespace

EndgameSolver::EndgameSolver() : EndgameSolver(SupportedInstructionSet()) {}

EndgameSolver::EndgameSolver(InstructionSet set)
    : build_(EndgameBuildFor(set)), context_(kTableBits) {}

EndgameResult EndgameSolver::Solve(const Position& position) {
    return *Solve(position, Deadline());
}

std::optional<EndgameResult> EndgameSolver::Solve(const Position& position,
                                                  const Deadline& deadline, int alpha, int beta) {
    nodes_ = 0;
    if (alpha <= -kSquares && beta >= kSquares)
        return SolveByTests(position, deadline);
    return Search(position, deadline, alpha, beta, 0);
}

// The exact score. Guessing searches come first, from the boldest to the
// most careful (see EndgameContext::guessMargin): each is quick, finds a
// score near the exact one, and leaves in the table the moves that order the
// next. The exact search then starts from the last guess
// (tavro-cli bench --endgame).
std::optional<EndgameResult> EndgameSolver::SolveByTests(const Position& position,
                                                         const Deadline& deadline) {
    constexpr int kGuessMargins[] = {50, 100, 150, 200, 300}; // judgement points: 5 to 30 stones
    int guess = 0;
    for (const int margin : kGuessMargins) {
        const std::optional<EndgameResult> guessed = Tests(position, deadline, guess, margin);
        if (!guessed)
            return std::nullopt;
        guess = guessed->score;
    }
    return Tests(position, deadline, guess, 0);
}

// The score by a series of tests in null windows, each asking whether the
// score reaches a value and moving one bound to what it found, the next
// asking just beyond that bound, the first just beside `guess`. A test far
// from the score is quick, and each leaves in the table the moves that order
// the next: together they visit fewer positions than one search in the full
// window.
std::optional<EndgameResult> EndgameSolver::Tests(const Position& position,
                                                  const Deadline& deadline, int guess,
                                                  int guessMargin) {
    int lower = -kSquares;
    int upper = kSquares;
    EndgameResult best{kNoMove, 0};
    while (lower < upper) {
        // Exact scores are even: an odd value lies strictly between two.
        const int value = guess > lower ? guess - 1 : guess + 1;
        const std::optional<EndgameResult> found =
            Search(position, deadline, value, value + 1, guessMargin);
        if (!found)
            return std::nullopt;
        if (found->score > value) {
            lower = found->score;
            best = *found; // a move that reaches at least the new lower bound
        } else {
            upper = found->score;
            if (best.square == kNoMove)
                best.square = found->square; // whatever the score, a move to play
        }
        guess = found->score;
    }
    best.score = lower;
    return best;
}

// One search in the window alpha..beta, its positions counted to the solve's.
std::optional<EndgameResult> EndgameSolver::Search(const Position& position,
                                                   const Deadline& deadline, int alpha, int beta,
                                                   int guessMargin) {
    const bool blackToMove = position.toMove == kBlack;
    const Bitboard own = blackToMove ? position.black : position.white;
    const Bitboard opp = blackToMove ? position.white : position.black;
    context_.nodes = 0;
    context_.nextClockCheck = 0;
    context_.outOfTime = false;
    context_.deadline = deadline;
    context_.guessMargin = guessMargin;
    ++context_.nodes;
    std::optional<EndgameResult> result;
    if (LegalMoves(own, opp) != 0) {
        const EndgameAnswer answer = build_.solveRoot(context_, own, opp, alpha, beta);
        if (!context_.outOfTime)
            result = EndgameResult{answer.square, answer.score};
    } else if (LegalMoves(opp, own) == 0) {
        result = EndgameResult{kNoMove, FinalStoneDifference(own, opp)};
    } else {
        // A pass: the opponent's best, seen from the side that passes.
        const EndgameAnswer answer = build_.solveRoot(context_, opp, own, -beta, -alpha);
        if (!context_.outOfTime)
            result = EndgameResult{kNoMove, -answer.score};
    }
    nodes_ += context_.nodes;
    return result;
}

} // namespace engine
