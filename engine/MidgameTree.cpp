// Negamax with fail-soft alpha-beta and principal-variation null windows on
// 最強's judgement. Moves are tried after the best move the table remembers;
// where enough depth remains to pay for it, in the order of the judgement of
// the position each leads to, else corners first and the squares that give
// a corner away last, and the replies that leave the opponent fewest moves
// first. A position where neither side can move scores the finished game.
//
// This file is compiled once for each instruction set of Cpu.h; everything
// in it has internal linkage but the build's table of entry points.
#include "engine/MidgameTree.h"

#include "engine/Judge.h"
#include "engine/MoveGen.h"
#include "engine/ReplyOrder.h"

#include <array>

namespace engine {
namespace TAVRO_ENGINE_ISA {

namespace {

// Beyond every score.
constexpr int kInfinity = 30000;

// Nodes between two looks at the clock.
constexpr std::uint64_t kClockInterval = 1024;

// From this remaining depth on, children are ordered by their judgement.
constexpr int kJudgedOrderDepth = 3;

// How good a square is to play on, for the order of shallow nodes: corners
// first, the squares beside corners last.
constexpr std::array<int, kSquares> MakeSquareOrder() {
    std::array<int, kSquares> order{};
    for (int square = 0; square < kSquares; ++square) {
        const int col = square / 8;
        const int row = square % 8;
        const int edgeCol = col == 0 || col == 7;
        const int edgeRow = row == 0 || row == 7;
        const int nearCol = col == 1 || col == 6;
        const int nearRow = row == 1 || row == 6;
        if (edgeCol && edgeRow)
            order[square] = 60;
        else if (nearCol && nearRow)
            order[square] = -60;
        else if ((edgeCol && nearRow) || (nearCol && edgeRow))
            order[square] = -20;
        else if (edgeCol || edgeRow)
            order[square] = 10;
    }
    return order;
}

constexpr std::array<int, kSquares> kSquareOrder = MakeSquareOrder();

// A legal move, made, with its place in the search order (higher first).
struct Reply {
    Bitboard own; // the child, seen from the opponent
    Bitboard opp;
    Bitboard moves; // the opponent's legal moves there
    int square;
    int order;
};

class Searcher {
public:
    explicit Searcher(MidgameContext& context) : context_(context) {}

    MidgameAnswer Root(Bitboard own, Bitboard opp, int depth, int firstSquare);

private:
    int Node(Bitboard own, Bitboard opp, Bitboard moves, int depth, int alpha, int beta);
    int ListReplies(Bitboard own, Bitboard opp, Bitboard moves, int depth, int firstSquare,
                    Reply* list) const;
    int Judged(Bitboard own, Bitboard opp, Bitboard moves) const;
    bool OutOfTime();

    MidgameContext& context_;
};

int Searcher::Judged(Bitboard own, Bitboard opp, Bitboard moves) const {
    if (context_.judgeWeights == nullptr)
        return RuleJudge(own, opp, moves);
    return Judge(own, opp, moves, context_.judgeWeights);
}

bool Searcher::OutOfTime() {
    if (context_.nodes >= context_.nextClockCheck) {
        context_.nextClockCheck = context_.nodes + kClockInterval;
        if (context_.deadline.Passed())
            context_.outOfTime = true;
    }
    return context_.outOfTime;
}

int Searcher::ListReplies(Bitboard own, Bitboard opp, Bitboard moves, int depth, int firstSquare,
                          Reply* list) const {
    int count = 0;
    for (; moves != 0; moves &= moves - 1) {
        const int square = LowestSquare(moves);
        const Bitboard turned = Flips(square, own, opp);
        Reply& reply = list[count++];
        reply.square = square;
        reply.own = opp ^ turned;
        reply.opp = own | turned | SquareBit(square);
        reply.moves = LegalMoves(reply.own, reply.opp);
        if (square == firstSquare)
            reply.order = 1 << 20;
        else if (depth >= kJudgedOrderDepth)
            reply.order = -Judged(reply.own, reply.opp, reply.moves);
        else
            reply.order = kSquareOrder[square] - 8 * PopCount(reply.moves);
    }
    return count;
}

int Searcher::Node(Bitboard own, Bitboard opp, Bitboard moves, int depth, int alpha, int beta) {
    ++context_.nodes;
    if (OutOfTime())
        return 0;
    if (moves == 0) {
        const Bitboard oppMoves = LegalMoves(opp, own);
        if (oppMoves == 0)
            return FinishedGamePoints(own, opp);
        return -Node(opp, own, oppMoves, depth, -beta, -alpha);
    }
    if (depth == 0)
        return Judged(own, opp, moves);
    int firstSquare = -1;
    TtEntry& slot = context_.table.Slot(own, opp);
    if (context_.table.Holds(slot, own, opp)) {
        if (slot.depth >= depth) {
            if (slot.lower >= beta)
                return slot.lower;
            if (slot.upper <= alpha)
                return slot.upper;
            if (slot.lower == slot.upper)
                return slot.lower;
        }
        firstSquare = slot.move;
    }
    Reply list[32];
    const int count = ListReplies(own, opp, moves, depth, firstSquare, list);
    const int alphaAtEntry = alpha;
    int best = -kInfinity;
    int bestSquare = TtEntry::kNoSquare;
    for (int i = 0; i < count; ++i) {
        BringBestForward(list, i, count);
        const Reply& reply = list[i];
        int score;
        if (i == 0) {
            score = -Node(reply.own, reply.opp, reply.moves, depth - 1, -beta, -alpha);
        } else {
            score = -Node(reply.own, reply.opp, reply.moves, depth - 1, -alpha - 1, -alpha);
            if (score > alpha && score < beta)
                score = -Node(reply.own, reply.opp, reply.moves, depth - 1, -beta, -alpha);
        }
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
    slot.own = own;
    slot.opp = opp;
    slot.generation = context_.table.Generation();
    slot.depth = static_cast<std::uint8_t>(depth);
    slot.lower = static_cast<std::int16_t>(best > alphaAtEntry ? best : -kInfinity);
    slot.upper = static_cast<std::int16_t>(best < beta ? best : kInfinity);
    slot.move = static_cast<std::uint8_t>(bestSquare);
    return best;
}

MidgameAnswer Searcher::Root(Bitboard own, Bitboard opp, int depth, int firstSquare) {
    ++context_.nodes;
    Reply list[32];
    const int count = ListReplies(own, opp, LegalMoves(own, opp), depth, firstSquare, list);
    MidgameAnswer best{-1, -kInfinity};
    int alpha = -kInfinity;
    for (int i = 0; i < count; ++i) {
        BringBestForward(list, i, count);
        const Reply& reply = list[i];
        int score;
        if (i == 0) {
            score = -Node(reply.own, reply.opp, reply.moves, depth - 1, -kInfinity, kInfinity);
        } else {
            score = -Node(reply.own, reply.opp, reply.moves, depth - 1, -alpha - 1, -alpha);
            if (score > alpha && !context_.outOfTime) {
                // Better than the best so far: kept even if time runs out
                // before its exact score is known.
                best = {reply.square, score};
                score = -Node(reply.own, reply.opp, reply.moves, depth - 1, -kInfinity, -alpha);
            }
        }
        if (context_.outOfTime)
            return best;
        // Against alpha, not the best so far: a reply that beat alpha was
        // made the best already, with the bound of its null window.
        if (score > alpha) {
            best = {reply.square, score};
            alpha = score;
        }
    }
    return best;
}

MidgameAnswer SearchRoot(MidgameContext& context, Bitboard own, Bitboard opp, int depth,
                         int firstSquare) {
    return Searcher(context).Root(own, opp, depth, firstSquare);
}

} // namespace

const MidgameBuild kMidgameBuild = {&SearchRoot};

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
