// The exact solver: negamax with fail-soft alpha-beta and null windows on
// the final stone difference. Near the end, where nodes are many and cheap,
// the empty squares are tried directly, in the quadrants of odd parity first
// (the player who moves last in a region tends to win it), and the very
// last square is scored without making the move. Higher up, moves are made
// and tried fastest-first (the reply that leaves the opponent the fewest
// moves first, which cuts soonest), after the best move an earlier visit
// found; a table keeps bounds, and stable stones bound the score.
//
// A search may also guess (EndgameContext::guessMargin): it takes a node
// that a shallow search judges far beyond the window to lie beyond it. The
// solver's guessing searches come before its exact one, to find the moves
// that order it.
//
// This file is compiled once for each instruction set of Cpu.h; everything
// in it has internal linkage but the build's table of entry points.
#include "engine/EndgameTree.h"

#include "engine/Judge.h"
#include "engine/MoveGen.h"
#include "engine/ReplyOrder.h"
#include "engine/Stability.h"

#include <array>
#include <optional>

namespace engine {
namespace TAVRO_ENGINE_ISA {

namespace {

// Beyond every score of a game.
constexpr int kBeyond = 65;

// Beyond every judgement and every finished game's points.
constexpr int kBeyondPoints = kFinishedGamePoints * 65;

// Up to this many empty squares a node scans the empty squares for moves,
// without the table: such a subtree is cheaper to search again than to
// look up.
constexpr int kScanEmpties = 6;

// From this many empty squares on, the order also counts the empty squares
// next to the mover's stones, where the opponent's moves will come from:
// there the subtrees are large enough to pay for it.
constexpr int kPotentialOrderEmpties = 10;

// From this many empty squares on, a node looks its replies up in the
// table before searching any.
constexpr int kLookAheadEmpties = 12;

// From this many on, 最強's judgement of the position a reply leads to
// weighs in as well (half of it: its points are tenths of a stone, and a
// move less for the opponent weighs 16).
constexpr int kJudgedOrderEmpties = 12;

// From this many on, where the subtrees are larger, the judgement looks
// further: a reply is judged by the opponent's best answer to it, and from
// the next counts on, by a search two and three moves deep.
constexpr int kAnsweredOrderEmpties = 16;
constexpr int kOrderTwoPliesEmpties = 19;
constexpr int kOrderThreePliesEmpties = 22;

// From this many on, a guessing search (EndgameContext::guessMargin) judges
// a node by a search two moves deep before searching it exactly, and from
// the second count on, where a wrong guess costs most, four moves deep.
constexpr int kGuessEmpties = 10;
constexpr int kDeeperGuessEmpties = 16;

// Marks the table's entries that a guessing search wrote: their bounds are
// guesses, and only their moves serve an exact search.
constexpr std::uint8_t kGuessedFlag = 1;

// Nodes between two looks at the clock: a few hundred microseconds of work.
constexpr std::uint64_t kClockInterval = 4096;

// The four quadrants of the board, whose parities guide the last moves.
constexpr Bitboard kQuadrants[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL,
                                    0x0F0F0F0F00000000ULL, 0xF0F0F0F000000000ULL};

// The eight squares around each square: a move must touch an opponent's stone.
constexpr std::array<Bitboard, kSquares> MakeNeighbours() {
    std::array<Bitboard, kSquares> neighbours{};
    for (int square = 0; square < kSquares; ++square) {
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int col = square / 8 + dc;
                const int row = square % 8 + dr;
                if ((dc != 0 || dr != 0) && col >= 0 && col < 8 && row >= 0 && row < 8)
                    neighbours[square] |= Bitboard{1} << (col * 8 + row);
            }
        }
    }
    return neighbours;
}

constexpr std::array<Bitboard, kSquares> kNeighbours = MakeNeighbours();

// The empty squares that lie in a quadrant with an odd number of them.
Bitboard OddQuadrants(Bitboard empties) {
    Bitboard odd = 0;
    for (const Bitboard quadrant : kQuadrants)
        if (PopCount(empties & quadrant) & 1)
            odd |= quadrant;
    return empties & odd;
}

// A legal move, made, with its place in the search order (higher first).
struct Reply {
    Bitboard own; // the child, seen from the opponent
    Bitboard opp;
    int square;
    int order;
};

class Solver {
public:
    explicit Solver(EndgameContext& context) : context_(context) {}

    EndgameAnswer Root(Bitboard own, Bitboard opp, int alpha, int beta);

private:
    int Solve(Bitboard own, Bitboard opp, int alpha, int beta, bool passed);
    int Deep(Bitboard own, Bitboard opp, int alpha, int beta, bool passed);
    int Scan(Bitboard own, Bitboard opp, Bitboard empties, int emptyCount, int alpha, int beta,
             bool passed);
    int LastSquare(Bitboard own, Bitboard opp, int square);
    int TryReply(const Reply& reply, bool first, int alpha, int beta);
    int ListReplies(Bitboard own, Bitboard opp, int firstSquare, Reply* list) const;
    bool OutOfTime();
    const TtEntry* Find(Bitboard own, Bitboard opp);
    bool Trusted(const TtEntry& entry) const;
    std::optional<int> Guess(Bitboard own, Bitboard opp, int alpha, int beta) const;
    void Note(Bitboard own, Bitboard opp, int lower, int upper, int square);

    EndgameContext& context_;
};

bool Solver::OutOfTime() {
    if (context_.nodes >= context_.nextClockCheck) {
        context_.nextClockCheck = context_.nodes + kClockInterval;
        if (context_.deadline.Passed())
            context_.outOfTime = true;
    }
    return context_.outOfTime;
}

// The position's score by the number of empty squares.
int Solver::Solve(Bitboard own, Bitboard opp, int alpha, int beta, bool passed) {
    const Bitboard empties = ~(own | opp);
    const int emptyCount = PopCount(empties);
    if (emptyCount == 0)
        return FinalStoneDifference(own, opp);
    if (emptyCount == 1)
        return LastSquare(own, opp, LowestSquare(empties));
    if (emptyCount <= kScanEmpties)
        return Scan(own, opp, empties, emptyCount, alpha, beta, passed);
    return Deep(own, opp, alpha, beta, passed);
}

// One empty square: whoever can play it does, the side to move first.
int Solver::LastSquare(Bitboard own, Bitboard opp, int square) {
    ++context_.nodes;
    const int difference = 2 * PopCount(own) - (kSquares - 1);
    if (kNeighbours[square] & opp) {
        const Bitboard turned = Flips(square, own, opp);
        if (turned != 0)
            return difference + 2 * PopCount(turned) + 1;
    }
    if (kNeighbours[square] & own) {
        const Bitboard turned = Flips(square, opp, own);
        if (turned != 0)
            return difference - 2 * PopCount(turned) - 1;
    }
    return difference > 0 ? difference + 1 : difference - 1;
}

// A few empty squares: each tried in place, those of odd quadrants first.
int Solver::Scan(Bitboard own, Bitboard opp, Bitboard empties, int emptyCount, int alpha, int beta,
                 bool passed) {
    ++context_.nodes;
    int best = -kBeyond;
    const Bitboard odd = OddQuadrants(empties);
    for (Bitboard group : {odd, empties & ~odd}) {
        for (; group != 0; group &= group - 1) {
            const int square = LowestSquare(group);
            if ((kNeighbours[square] & opp) == 0)
                continue;
            const Bitboard turned = Flips(square, own, opp);
            if (turned == 0)
                continue;
            const Bitboard childOwn = opp ^ turned;
            const Bitboard childOpp = own | turned | SquareBit(square);
            const Bitboard rest = empties ^ SquareBit(square);
            const int score = emptyCount == 2 ? -LastSquare(childOwn, childOpp, LowestSquare(rest))
                                              : -Scan(childOwn, childOpp, rest, emptyCount - 1,
                                                      -beta, -alpha, false);
            if (score > best) {
                best = score;
                if (score > alpha) {
                    alpha = score;
                    if (alpha >= beta)
                        return best;
                }
            }
        }
    }
    if (best > -kBeyond)
        return best;
    if (passed)
        return FinalStoneDifference(own, opp);
    return -Scan(opp, own, empties, emptyCount, -beta, -alpha, true);
}

// The judgement of a position for its side to move, searched `plies` moves
// ahead with fail-soft alpha-beta in the window (alpha, beta) of judgement
// points; a pass takes a ply like a move.
int ShallowJudged(Bitboard own, Bitboard opp, Bitboard moves, int plies, int alpha, int beta) {
    if (plies == 0)
        return Judge(own, opp, moves);
    if (moves == 0) {
        const Bitboard answers = LegalMoves(opp, own);
        if (answers == 0)
            return FinishedGamePoints(own, opp);
        return -ShallowJudged(opp, own, answers, plies - 1, -beta, -alpha);
    }
    int best = -kBeyondPoints;
    for (; moves != 0; moves &= moves - 1) {
        const int square = LowestSquare(moves);
        const Bitboard turned = Flips(square, own, opp);
        const Bitboard after = own | turned | SquareBit(square);
        const Bitboard answered = opp ^ turned;
        const int score = -ShallowJudged(answered, after, LegalMoves(answered, after), plies - 1,
                                         -beta, -(alpha > best ? alpha : best));
        if (score > best) {
            best = score;
            if (best >= beta)
                break;
        }
    }
    return best;
}

// How far ahead a reply is judged to order it, by the empty squares of the
// node: the more there are, the larger the subtrees the order decides on.
int OrderPlies(int empties) {
    return empties >= kOrderThreePliesEmpties ? 3
           : empties >= kOrderTwoPliesEmpties ? 2
           : empties >= kAnsweredOrderEmpties ? 1
                                              : 0;
}

// The legal moves, made and ordered fastest-first: the fewer moves a reply
// leaves the opponent, corners counted twice, and the fewer squares where
// more will come, the sooner it is tried; corners and moves into odd
// quadrants a little sooner; high in the tree, the better the position
// looks, the sooner, and higher still the better it looks after the
// opponent's best answer; the move an earlier visit found best, `firstSquare`,
// before all.
int Solver::ListReplies(Bitboard own, Bitboard opp, int firstSquare, Reply* list) const {
    const Bitboard empties = ~(own | opp);
    const Bitboard odd = OddQuadrants(empties);
    const bool potential = PopCount(empties) >= kPotentialOrderEmpties;
    const bool judged = PopCount(empties) >= kJudgedOrderEmpties;
    const int plies = OrderPlies(PopCount(empties));
    int count = 0;
    for (Bitboard moves = LegalMoves(own, opp); moves != 0; moves &= moves - 1) {
        const int square = LowestSquare(moves);
        const Bitboard turned = Flips(square, own, opp);
        Reply& reply = list[count++];
        reply.square = square;
        reply.own = opp ^ turned;
        reply.opp = own | turned | SquareBit(square);
        const Bitboard answers = LegalMoves(reply.own, reply.opp);
        reply.order = -16 * (PopCount(answers) + PopCount(answers & kCorners)) +
                      ((odd >> square) & 1) * 4 + ((kCorners >> square) & 1) * 8;
        if (potential)
            reply.order -= 4 * PopCount(empties & Around(reply.opp));
        if (judged)
            reply.order -=
                ShallowJudged(reply.own, reply.opp, answers, plies, -kBeyondPoints, kBeyondPoints) /
                2;
        if (square == firstSquare)
            reply.order = 1 << 20;
    }
    return count;
}

// The entry of a position: the one of its pair of slots that holds it, or
// nothing.
const TtEntry* Solver::Find(Bitboard own, Bitboard opp) {
    TranspositionTable& table = context_.table;
    const TtEntry& slot = table.Slot(own, opp);
    if (table.Holds(slot, own, opp))
        return &slot;
    const TtEntry& partner = table.Partner(slot);
    if (table.Holds(partner, own, opp))
        return &partner;
    return nullptr;
}

// Keeps what a node proved: in the slot of its pair that holds the position
// already, else in the one of the smaller subtree (fewer empty squares, or
// older), so that the proofs that cost most stay longest.
void Solver::Note(Bitboard own, Bitboard opp, int lower, int upper, int square) {
    TranspositionTable& table = context_.table;
    TtEntry* slot = &table.Slot(own, opp);
    TtEntry* partner = &table.Partner(*slot);
    if (!table.Holds(*slot, own, opp)) {
        const auto cost = [&](const TtEntry& entry) {
            return entry.generation == table.Generation() ? entry.depth : -1;
        };
        if (table.Holds(*partner, own, opp) || cost(*partner) < cost(*slot))
            slot = partner;
    }
    slot->depth = static_cast<std::uint8_t>(kSquares - PopCount(own | opp));
    slot->own = own;
    slot->opp = opp;
    slot->generation = table.Generation();
    slot->lower = static_cast<std::int16_t>(lower);
    slot->upper = static_cast<std::int16_t>(upper);
    slot->move = static_cast<std::uint8_t>(square);
    slot->flags = context_.guessMargin > 0 ? kGuessedFlag : 0;
}

// Whether an entry's bounds hold for this search: a guessing search's only
// for another.
bool Solver::Trusted(const TtEntry& entry) const {
    return (entry.flags & kGuessedFlag) == 0 || context_.guessMargin > 0;
}

// A guessing search's answer without searching: beta where a shallow search
// judges the node well above the window, alpha where well below; nothing
// where it lies near.
std::optional<int> Solver::Guess(Bitboard own, Bitboard opp, int alpha, int beta) const {
    const Bitboard moves = LegalMoves(own, opp);
    const int plies = kSquares - PopCount(own | opp) >= kDeeperGuessEmpties ? 4 : 2;
    const int high = kStonePoints * beta + context_.guessMargin;
    if (ShallowJudged(own, opp, moves, plies, high - 1, high) >= high)
        return beta;
    const int low = kStonePoints * alpha - context_.guessMargin;
    if (ShallowJudged(own, opp, moves, plies, low, low + 1) <= low)
        return alpha;
    return std::nullopt;
}

// Many empty squares: moves made, ordered, and searched with null windows
// after the first; bounds kept in the table.
int Solver::Deep(Bitboard own, Bitboard opp, int alpha, int beta, bool passed) {
    ++context_.nodes;
    if (OutOfTime())
        return 0;
    if (LegalMoves(own, opp) == 0) {
        if (passed)
            return FinalStoneDifference(own, opp);
        return -Deep(opp, own, -beta, -alpha, true);
    }
    // The opponent's stable stones stay theirs: the score cannot pass 64
    // less twice their number. Worth finding only where that could cut.
    if (kSquares - 2 * PopCount(opp) <= alpha) {
        const int ceiling = kSquares - 2 * PopCount(StableStones(opp, own | opp));
        if (ceiling <= alpha)
            return ceiling;
    }
    int firstSquare = -1;
    const TtEntry* known = Find(own, opp);
    if (known != nullptr && !Trusted(*known)) {
        firstSquare = known->move;
        known = nullptr;
    }
    if (known != nullptr) {
        if (known->lower >= beta)
            return known->lower;
        if (known->upper <= alpha)
            return known->upper;
        if (known->lower == known->upper)
            return known->lower;
        firstSquare = known->move;
    }
    if (context_.guessMargin > 0 && kSquares - PopCount(own | opp) >= kGuessEmpties) {
        if (const std::optional<int> guess = Guess(own, opp, alpha, beta))
            return *guess;
    }
    Reply list[32];
    const int count = ListReplies(own, opp, firstSquare, list);
    if (kSquares - PopCount(own | opp) >= kLookAheadEmpties) {
        // A reply the table already knows to hold the opponent to beta or
        // less cuts at once, before any is searched.
        for (int i = 0; i < count; ++i) {
            const TtEntry* known = Find(list[i].own, list[i].opp);
            if (known != nullptr && Trusted(*known) && -known->upper >= beta)
                return -known->upper;
        }
    }
    const int alphaAtEntry = alpha;
    int best = -kBeyond;
    int bestSquare = TtEntry::kNoSquare;
    for (int i = 0; i < count; ++i) {
        BringBestForward(list, i, count);
        const Reply& reply = list[i];
        const int score = TryReply(reply, i == 0, alpha, beta);
        if (context_.outOfTime)
            return 0;
        if (score > best) {
            best = score;
            bestSquare = reply.square;
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta)
                    break;
            }
        }
    }
    const int lower = best > alphaAtEntry ? best : -kSquares;
    const int upper = best < beta ? best : kSquares;
    Note(own, opp, lower, upper, bestSquare);
    return best;
}

// The score of a reply: the first in the full window, each later one in a
// null window first, searched again in full only where it beats alpha.
int Solver::TryReply(const Reply& reply, bool first, int alpha, int beta) {
    if (first)
        return -Solve(reply.own, reply.opp, -beta, -alpha, false);
    const int score = -Solve(reply.own, reply.opp, -alpha - 1, -alpha, false);
    if (score > alpha && score < beta)
        return -Solve(reply.own, reply.opp, -beta, -alpha, false);
    return score;
}

// The root: like a deep node, but answering the best move with its score.
EndgameAnswer Solver::Root(Bitboard own, Bitboard opp, int alpha, int beta) {
    ++context_.nodes;
    const TtEntry* known = Find(own, opp);
    const int firstSquare = known != nullptr ? known->move : -1;
    Reply list[32];
    const int count = ListReplies(own, opp, firstSquare, list);
    EndgameAnswer best{list[0].square, -kBeyond};
    for (int i = 0; i < count; ++i) {
        BringBestForward(list, i, count);
        const Reply& reply = list[i];
        const int score = TryReply(reply, i == 0, alpha, beta);
        if (context_.outOfTime)
            return best;
        if (score > best.score) {
            best = {reply.square, score};
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta)
                    break;
            }
        }
    }
    return best;
}

EndgameAnswer SolveRoot(EndgameContext& context, Bitboard own, Bitboard opp, int alpha, int beta) {
    return Solver(context).Root(own, opp, alpha, beta);
}

} // namespace

const EndgameBuild kEndgameBuild = {&SolveRoot};

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
