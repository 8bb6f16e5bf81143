// Negamax with fail-soft alpha-beta and principal-variation null windows.
// Inside the tree every score is from the side to move's point of view
// times the context's sign: the computer's score is the side to move's own
// score when the computer is to move, and its negation when the human is. At
// a node where the human maximises the computer's score (only ever asked for
// directly, never met in a game), every side plays for the other and the
// sign is -1.
//
// This file is compiled once for each instruction set of Cpu.h; everything
// in it has internal linkage but the build's table of entry points.
#include "engine/Tree.h"

#include "engine/Evaluate.h"
#include "engine/MoveGen.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {
namespace TAVRO_ENGINE_ISA {

namespace {

// Beyond every score; fits the table's 16-bit bounds.
constexpr int kInfinity = 30000;

// The deepest remaining depth, and the most empty squares, at which moves
// are ordered by their squares' weights alone, leaving each move to be made
// when it is searched: there the children are cheap to search, or few, and
// a cut-off mostly comes at once, so making every child to score it costs
// more than the better order saves.
constexpr int kCheapOrderDepth = 3;
constexpr int kCheapOrderEmpties = 6;

// Root searches this deep or deeper order their moves by each move's value
// at half the depth, but at most three plies, searched first: the best move
// then mostly comes first, a later move seldom beats it, and the first
// move's value is guessed well. Shallower roots are cheap either way
// (measured on the bench suite).
constexpr int kPreorderMinDepth = 6;
constexpr int kPreorderMaxPlies = 3;

// Roots with this many moves or more, up to this depth, order their three
// best-looking moves again by values three plies short of the full depth:
// among many moves shallow values mislead the most, and every better move
// found after the first costs a search of its own. Deeper roots would pay
// more for the check than it saves.
constexpr int kRecheckMinMoves = 14;
constexpr int kRecheckedMoves = 3;
constexpr int kRecheckMaxDepth = 10;

// Moves the item of the highest order among list[first..count) to
// list[first]. The scan compares packed order-and-index keys so that the
// compiler picks the maximum without branches, which would be mispredicted.
template <class Item>
void BringBestForward(Item* list, int first, int count) {
    int top = list[first].order * kSquares + first;
    for (int j = first + 1; j < count; ++j)
        top = std::max(top, list[j].order * kSquares + j);
    std::swap(list[first], list[top & (kSquares - 1)]);
}

// Puts `square` first among the frontier killers, dropping the oldest where
// it was not one of them.
void NoteFrontierCut(SearchContext& context, int square) {
    int* const killers = context.frontierKillers;
    int from = static_cast<int>(std::size(context.frontierKillers)) - 1;
    for (int k = 0; k < from; ++k) {
        if (killers[k] == square) {
            from = k;
            break;
        }
    }
    for (int k = from; k > 0; --k)
        killers[k] = killers[k - 1];
    killers[0] = square;
}

// The position a move leads to, seen from the opponent, and its legal moves.
struct Child {
    Bitboard own;
    Bitboard opp;
    Bitboard moves;
};

// A legal move, made, with its place in the search order (higher first).
struct Candidate {
    Child child;
    int square;
    int order;
};

// One search under one score formula: the late-game stone count when
// `Material`, else weights and mobility.
template <bool Material>
class Tree {
public:
    explicit Tree(SearchContext& context) : context_(context) {}

    RootResult Root(Bitboard own, Bitboard opp, int side, int depth);
    int Node(Bitboard own, Bitboard opp, Bitboard moves, int side, int depth, bool passAllowed,
             int alpha, int beta);

private:
    int Frontier(Bitboard own, Bitboard opp, Bitboard moves, int beta);
    int BoundedFrontier(Bitboard own, Bitboard opp, Bitboard moves, int alpha, int beta);
    int LastTwoSquares(Bitboard own, Bitboard opp, Bitboard moves, int beta);
    int Interior(Bitboard own, Bitboard opp, Bitboard moves, int side, int depth, bool passAllowed,
                 int alpha, int beta);
    template <class Visit>
    bool ForEachByWeight(Bitboard moves, Visit visit) const;
    Child Play(Bitboard own, Bitboard opp, int square) const;
    int ListMoves(Bitboard own, Bitboard opp, Bitboard moves, Candidate* list) const;
    int Leaf(Bitboard own, Bitboard opp, Bitboard moves) const;

    SearchContext& context_;
};

// Every root move is searched, in the order of the shallow values or else
// of the static scores; the first exactly, each later one with a narrow
// window first: a move earlier in scan order than the best so far is tested
// for beating it, a later one for reaching it, and the same window tells
// whether it beats it; a move that beats the best is searched again for its
// exact value. So equal values are recognised as equal, and the later square
// wins them. Exact values are found by null windows alone, each set by the
// bound the last one returned: they prove less than wide windows do.
template <bool Material>
RootResult Tree<Material>::Root(Bitboard own, Bitboard opp, int side, int depth) {
    Candidate list[kSquares];
    const int count = ListMoves(own, opp, LegalMoves(own, opp), list);
    auto orderBy = [&](Candidate& move, int plies) {
        move.order = -Node(move.child.own, move.child.opp, move.child.moves, side ^ 1, plies, true,
                           -kInfinity, kInfinity);
    };
    if (depth >= kPreorderMinDepth) {
        for (int i = 0; i < count; ++i)
            orderBy(list[i], std::min(depth / 2 - 1, kPreorderMaxPlies));
    }
    // Moves already in their place at the front of the list.
    int placed = 0;
    if (depth >= kPreorderMinDepth && depth <= kRecheckMaxDepth && count >= kRecheckMinMoves) {
        // The rechecked moves stay ahead of the others, in their new order.
        for (int i = 0; i < kRecheckedMoves; ++i)
            BringBestForward(list, i, count);
        for (int i = 0; i < kRecheckedMoves; ++i)
            orderBy(list[i], depth - 3);
        for (int i = 0; i < kRecheckedMoves; ++i)
            BringBestForward(list, i, kRecheckedMoves);
        placed = kRecheckedMoves;
    }
    RootResult best{-1, 0};
    for (int i = 0; i < count; ++i) {
        if (i >= placed)
            BringBestForward(list, i, count);
        const Candidate& move = list[i];
        auto search = [&](int alpha, int beta) {
            return -Node(move.child.own, move.child.opp, move.child.moves, side ^ 1, depth - 1,
                         true, -beta, -alpha);
        };
        if (best.square < 0) {
            // Closed in on by null windows from the move's order, as a guess.
            int value = std::clamp(move.order, -kInfinity + 1, kInfinity - 1);
            int lower = -kInfinity;
            int upper = kInfinity;
            while (lower < upper) {
                const int bar = value == lower ? value + 1 : value;
                value = search(bar - 1, bar);
                if (value < bar)
                    upper = value;
                else
                    lower = value;
            }
            best = {move.square, value};
            continue;
        }
        const bool later = move.square > best.square;
        const int tested =
            later ? search(best.value - 1, best.value + 1) : search(best.value, best.value + 1);
        if (tested > best.value) {
            // At least `tested`: its exact value is climbed to by null
            // windows, each starting from the bound the last one found.
            int value = tested;
            for (int found = search(value, value + 1); found > value;
                 found = search(value, value + 1))
                value = found;
            best = {move.square, value};
        } else if (later && tested == best.value) {
            best.square = move.square;
        }
    }
    return best;
}

template <bool Material>
int Tree<Material>::Node(Bitboard own, Bitboard opp, Bitboard moves, int side, int depth,
                         bool passAllowed, int alpha, int beta) {
    ++context_.nodes;
    if (depth == 0)
        return Leaf(own, opp, moves);
    if (moves == 0) {
        if (!passAllowed)
            return Leaf(own, opp, 0);
        return -Node(opp, own, LegalMoves(opp, own), side ^ 1, depth - 1, false, -beta, -alpha);
    }
    if (depth == 1) {
        if (!Material && context_.sign > 0)
            return BoundedFrontier(own, opp, moves, alpha, beta);
        return Frontier(own, opp, moves, beta);
    }
    if (depth == 2 && PopCount(~(own | opp)) == 2)
        return LastTwoSquares(own, opp, moves, beta);
    return Interior(own, opp, moves, side, depth, passAllowed, alpha, beta);
}

// Two plies over the last two empty squares: every line ends on a full
// board, or after a pass with no plies left. Too cheap for the table; the
// open-game score follows the weights that each move places and turns.
template <bool Material>
int Tree<Material>::LastTwoSquares(Bitboard own, Bitboard opp, Bitboard moves, int beta) {
    int best = -kInfinity;
    const int balance = Material ? 0 : WeightBalance(own, opp);
    ForEachByWeight(moves, [&](int square) {
        const TurnedLines turned = TurnLines(square, own, opp);
        const Bitboard flips = TurnedSquares(square, turned);
        const Bitboard mover = own | flips | SquareBit(square);
        const Bitboard other = opp ^ flips;
        const int moved = balance + kSquareWeight[square] + 2 * TurnedWeight(square, turned);
        // The other side's answer on the last square, if it turns anything.
        const int last = LowestSquare(~(mover | other));
        const TurnedLines answered = TurnLines(last, other, mover);
        const Bitboard answer = TurnedSquares(last, answered);
        context_.nodes += 2;
        int score;
        if (answer != 0) {
            // The reply fills the board, and the mover is to move on it.
            score = Material ? Leaf(mover ^ answer, other | answer | SquareBit(last), 0)
                             : context_.sign *
                                   (moved - kSquareWeight[last] - 2 * TurnedWeight(last, answered));
        } else {
            // The opponent passes back, with no plies left.
            const int moverMoves = Flips(last, mover, other) != 0 ? 1 : 0;
            score = Material ? Leaf(mover, other, 0)
                             : context_.sign * (moved + kMobilityPoints * moverMoves);
        }
        best = std::max(best, score);
        return best >= beta;
    });
    return best;
}

// One ply above the leaves: every child is scored where it stands.
template <bool Material>
int Tree<Material>::Frontier(Bitboard own, Bitboard opp, Bitboard moves, int beta) {
    int best = -kInfinity;
    for (; moves != 0; moves &= moves - 1) {
        const int square = LowestSquare(moves);
        const Bitboard flips = Flips(square, own, opp);
        const Bitboard childOwn = opp ^ flips;
        const Bitboard childOpp = own | flips | SquareBit(square);
        ++context_.nodes;
        const int score = -Leaf(childOwn, childOpp, Material ? 0 : LegalMoves(childOwn, childOpp));
        if (score > best) {
            best = score;
            if (best >= beta)
                break;
        }
    }
    return best;
}

// The frontier under the open-game score, where each side maximises its own
// score. A reply's score is the weight balance it leaves minus three points
// per answer to it, so the balance alone bounds it from above; the reply of
// the highest bound is scored first, and none is scored whose bound cannot
// matter: not above the best so far (which is then exact) or not above alpha
// (the answer is then a bound at or below alpha, as fail-soft allows). The
// replies that last cut frontier nodes off are tried first, before the
// others are made: sibling positions mostly share their refutation.
template <bool Material>
int Tree<Material>::BoundedFrontier(Bitboard own, Bitboard opp, Bitboard moves, int alpha,
                                    int beta) {
    const int balance = WeightBalance(own, opp);
    const Bitboard empties = ~(own | opp);
    if ((empties & (empties - 1)) == 0) {
        // The one reply fills the board: nothing can answer it.
        const int square = LowestSquare(moves);
        ++context_.nodes;
        return balance + kSquareWeight[square] +
               2 * TurnedWeight(square, TurnLines(square, own, opp));
    }
    int best = -kInfinity;
    for (const int killer : context_.frontierKillers) {
        if (killer < 0 || (moves & SquareBit(killer)) == 0)
            continue;
        moves &= ~SquareBit(killer);
        const TurnedLines turned = TurnLines(killer, own, opp);
        const int bound = balance + kSquareWeight[killer] + 2 * TurnedWeight(killer, turned);
        int score = bound; // where it is not above alpha, the bound will do
        if (bound > alpha) {
            ++context_.nodes;
            const Bitboard flips = TurnedSquares(killer, turned);
            score = bound - kMobilityPoints *
                                PopCount(LegalMoves(opp ^ flips, own | flips | SquareBit(killer)));
        }
        best = std::max(best, score);
        if (best >= beta) {
            NoteFrontierCut(context_, killer);
            return best;
        }
    }

    struct Reply {
        Bitboard flips;
        int square;
        int order; // the bound on the reply's score
    };
    // Only replies whose bound is above alpha are listed to be scored; the
    // others leave their highest bound, which will do for them.
    Reply list[kSquares];
    int count = 0;
    int top = 0;
    for (; moves != 0; moves &= moves - 1) {
        const int square = LowestSquare(moves);
        const TurnedLines turned = TurnLines(square, own, opp);
        const int bound = balance + kSquareWeight[square] + 2 * TurnedWeight(square, turned);
        list[count] = {TurnedSquares(square, turned), square, bound};
        const bool listed = bound > alpha;
        best = listed ? best : std::max(best, bound);
        top = bound > list[top].order ? count : top;
        count += listed;
    }
    if (count == 0)
        return best;
    // The highest bound first: where a reply cuts the node off, it mostly does.
    std::swap(list[0], list[top]);
    for (int i = 0; i < count; ++i) {
        const Reply& reply = list[i];
        if (reply.order <= best)
            continue;
        ++context_.nodes;
        const Bitboard childOwn = opp ^ reply.flips;
        const Bitboard childOpp = own | reply.flips | SquareBit(reply.square);
        const int score = reply.order - kMobilityPoints * PopCount(LegalMoves(childOwn, childOpp));
        if (score > best) {
            best = score;
            if (best >= beta) {
                NoteFrontierCut(context_, reply.square);
                return best;
            }
        }
    }
    return best;
}

template <bool Material>
int Tree<Material>::Interior(Bitboard own, Bitboard opp, Bitboard moves, int side, int depth,
                             bool passAllowed, int alpha, int beta) {
    TranspositionTable& table = context_.table;
    const std::uint8_t flags = static_cast<std::uint8_t>(side | (passAllowed ? kPassFlag : 0));
    int preferred = TtEntry::kNoSquare;
    {
        const TtEntry& entry = table.Slot(own, opp);
        const bool holds = table.Holds(entry, own, opp);
        preferred = holds ? entry.move : preferred;
        if (holds & (entry.depth == depth) & (entry.flags == flags)) {
            if (entry.lower >= beta)
                return entry.lower;
            if (entry.upper <= alpha)
                return entry.upper;
            if (entry.lower == entry.upper)
                return entry.lower;
        }
    }

    int best = -kInfinity;
    int bestSquare = TtEntry::kNoSquare;
    int floor = alpha;
    int searched = 0;
    // Searches one move, the first with the node's window and the others
    // with a null window first; true when it cuts the node off.
    auto search = [&](int square, const Child& child) {
        int score;
        if (searched++ == 0) {
            score =
                -Node(child.own, child.opp, child.moves, side ^ 1, depth - 1, true, -beta, -floor);
        } else {
            score = -Node(child.own, child.opp, child.moves, side ^ 1, depth - 1, true, -floor - 1,
                          -floor);
            if (score > floor && score < beta)
                score = -Node(child.own, child.opp, child.moves, side ^ 1, depth - 1, true, -beta,
                              -floor);
        }
        if (score > best) {
            best = score;
            bestSquare = square;
            if (best > floor) {
                floor = best;
                return floor >= beta;
            }
        }
        return false;
    };

    // The table's move goes first, before the others are listed: when it cuts
    // the node off, listing them would be wasted.
    bool cut = false;
    const Bitboard tableMove =
        moves & (preferred == TtEntry::kNoSquare ? 0 : SquareBit(preferred & (kSquares - 1)));
    if (tableMove != 0) {
        cut = search(preferred, Play(own, opp, preferred));
        moves ^= tableMove;
    }
    const bool cheapOrder =
        (depth <= kCheapOrderDepth) | (PopCount(~(own | opp)) <= kCheapOrderEmpties);
    if (!cut) {
        if (cheapOrder) {
            cut = ForEachByWeight(
                moves, [&](int square) { return search(square, Play(own, opp, square)); });
        } else {
            Candidate list[kSquares];
            const int count = ListMoves(own, opp, moves, list);
            // A child the table already knows to be bad enough for the opponent
            // cuts the node off before any is searched.
            const std::uint8_t childFlags = static_cast<std::uint8_t>((side ^ 1) | kPassFlag);
            for (int i = 0; i < count && !cut; ++i) {
                const Child& child = list[i].child;
                const TtEntry& known = table.Slot(child.own, child.opp);
                if (table.Holds(known, child.own, child.opp) & (known.depth == depth - 1) &
                    (known.flags == childFlags) & (-known.upper >= beta)) {
                    best = -known.upper;
                    bestSquare = list[i].square;
                    cut = true;
                }
            }
            for (int i = 0; i < count && !cut; ++i) {
                BringBestForward(list, i, count);
                if (search(list[i].square, list[i].child))
                    break;
            }
        }
    }

    TtEntry& entry = table.Slot(own, opp);
    if (!table.Holds(entry, own, opp) || entry.depth != depth || entry.flags != flags) {
        entry.own = own;
        entry.opp = opp;
        entry.generation = table.Generation();
        entry.lower = -kInfinity;
        entry.upper = kInfinity;
        entry.depth = static_cast<std::uint8_t>(depth);
        entry.flags = flags;
    }
    if (best <= alpha) {
        if (best < entry.upper)
            entry.upper = static_cast<std::int16_t>(best);
    } else if (best >= beta) {
        if (best > entry.lower)
            entry.lower = static_cast<std::int16_t>(best);
    } else {
        entry.lower = entry.upper = static_cast<std::int16_t>(best);
    }
    entry.move = static_cast<std::uint8_t>(bestSquare);
    return best;
}

// Visits the moves band by band of square weight, the best band for the
// side to move first (the heaviest when the context's sign is +1), until
// `visit` returns true; returns whether it did.
template <bool Material>
template <class Visit>
bool Tree<Material>::ForEachByWeight(Bitboard moves, Visit visit) const {
    const Bitboard* const groups =
        context_.sign > 0 ? kWeightOrder.heaviestFirst : kWeightOrder.lightestFirst;
    while (moves != 0) {
        // The first band that holds a move, chosen without branches.
        Bitboard pick = moves & groups[WeightOrder::kCount - 1];
        for (int g = WeightOrder::kCount - 2; g >= 0; --g) {
            const Bitboard here = moves & groups[g];
            pick = here != 0 ? here : pick;
        }
        const int square = HighestSquare(pick);
        moves ^= SquareBit(square);
        if (visit(square))
            return true;
    }
    return false;
}

// Makes the move on `square`.
template <bool Material>
Child Tree<Material>::Play(Bitboard own, Bitboard opp, int square) const {
    const Bitboard flips = Flips(square, own, opp);
    const Bitboard childOwn = opp ^ flips;
    const Bitboard childOpp = own | flips | SquareBit(square);
    return {childOwn, childOpp, LegalMoves(childOwn, childOpp)};
}

// The legal moves, made, best guesses first: ordered by how the side to
// move scores the children where they stand by the open-game score (under
// the late score too: it orders better than the stone count).
template <bool Material>
int Tree<Material>::ListMoves(Bitboard own, Bitboard opp, Bitboard moves, Candidate* list) const {
    const int sign = context_.sign;
    const int balance = WeightBalance(own, opp);
    int count = 0;
    for (; moves != 0; moves &= moves - 1) {
        const int square = LowestSquare(moves);
        const TurnedLines turned = TurnLines(square, own, opp);
        const Bitboard flips = TurnedSquares(square, turned);
        Candidate& move = list[count++];
        move.square = square;
        move.child.own = opp ^ flips;
        move.child.opp = own | flips | SquareBit(square);
        __builtin_prefetch(&context_.table.Slot(move.child.own, move.child.opp));
        move.child.moves = LegalMoves(move.child.own, move.child.opp);
        const int ownScore = balance + kSquareWeight[square] + 2 * TurnedWeight(square, turned) -
                             kMobilityPoints * PopCount(move.child.moves);
        move.order = sign * ownScore;
    }
    return count;
}

// The score of a position for the side to move, whose legal moves are
// `moves`, times the context's sign.
template <bool Material>
int Tree<Material>::Leaf(Bitboard own, Bitboard opp, Bitboard moves) const {
    if constexpr (Material)
        return context_.sign * MaterialScore(own, opp);
    else
        return context_.sign * (WeightBalance(own, opp) + kMobilityPoints * PopCount(moves));
}

RootResult SearchRoot(SearchContext& context, Bitboard own, Bitboard opp, int side, bool material,
                      int depth) {
    return material ? Tree<true>(context).Root(own, opp, side, depth)
                    : Tree<false>(context).Root(own, opp, side, depth);
}

int SearchValue(SearchContext& context, Bitboard own, Bitboard opp, int side, bool material,
                int depth, bool passAllowed) {
    const Bitboard moves = LegalMoves(own, opp);
    return material ? Tree<true>(context).Node(own, opp, moves, side, depth, passAllowed,
                                               -kInfinity, kInfinity)
                    : Tree<false>(context).Node(own, opp, moves, side, depth, passAllowed,
                                                -kInfinity, kInfinity);
}

} // namespace

const TreeBuild kTreeBuild = {&SearchRoot, &SearchValue};

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
