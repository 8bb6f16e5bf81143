// How 最強 judges a position that it cannot search to the end, from the side
// to move's point of view, in points of about a tenth of a stone. What the
// designed levels' square weights miss and a player knows: moves now and
// later (mobility, and the empty squares next to the opponent's stones where
// moves will come), corners and stones that can never turn, the squares that
// give a corner away, the parity of the last region, and late on the stones
// themselves.
#pragma once

#include "engine/Bitboard.h"
#include "engine/MoveGen.h"
#include "engine/Stability.h"

namespace engine {

// The score of a finished game in the same points: far beyond any judgement,
// and larger for a larger win.
inline constexpr int kFinishedGamePoints = 400;

// A corner with the squares beside it that give it away while it is empty:
// the diagonal X square and the two C squares on the edges.
struct CornerNeighbours {
    Bitboard corner;
    Bitboard xSquare;
    Bitboard cSquares;
};

inline constexpr CornerNeighbours kCornerNeighbours[4] = {
    {Bitboard{1} << 0, Bitboard{1} << 9, (Bitboard{1} << 1) | (Bitboard{1} << 8)},      // A1
    {Bitboard{1} << 7, Bitboard{1} << 14, (Bitboard{1} << 6) | (Bitboard{1} << 15)},    // A8
    {Bitboard{1} << 56, Bitboard{1} << 49, (Bitboard{1} << 48) | (Bitboard{1} << 57)},  // H1
    {Bitboard{1} << 63, Bitboard{1} << 54, (Bitboard{1} << 55) | (Bitboard{1} << 62)}}; // H8

// The weights, by the stage of the game (empty squares left).
struct JudgeWeights {
    int mobility;  // per legal move more than the opponent's, corners twice
    int potential; // per empty square next to the opponent's stones more
    int corner;    // per corner more
    int xSquare;   // per X square beside an empty corner, the opponent's counting for us
    int cSquare;   // per C square beside an empty corner
    int stable;    // per stable stone more
    int stone;     // per stone more
    int parity;    // for the side to move when the empty squares are odd: it moves last
};

inline constexpr JudgeWeights WeightsForEmpties(int empties) {
    if (empties > 40)
        return {14, 6, 100, 60, 12, 30, -2, 0};
    if (empties > 20)
        return {12, 4, 100, 50, 12, 30, 0, 0};
    return {10, 2, 90, 30, 10, 30, 4, 10};
}

namespace TAVRO_ENGINE_ISA {

// The squares next to any square of `set`, in all eight directions.
[[gnu::always_inline]] inline Bitboard Around(Bitboard set) {
    const Bitboard vertical = ((set << 1) & ~kRow0) | ((set >> 1) & ~kRow7);
    const Bitboard column = set | vertical;
    return vertical | (column << 8) | (column >> 8);
}

// The side to move's judgement of a position; `ownMoves` are its legal moves.
inline int Judge(Bitboard own, Bitboard opp, Bitboard ownMoves) {
    const Bitboard occupied = own | opp;
    const Bitboard empties = ~occupied;
    const int emptyCount = PopCount(empties);
    const JudgeWeights w = WeightsForEmpties(emptyCount);
    const Bitboard oppMoves = LegalMoves(opp, own);
    int score = w.mobility * (PopCount(ownMoves) + PopCount(ownMoves & kCorners) -
                              PopCount(oppMoves) - PopCount(oppMoves & kCorners));
    score += w.potential * (PopCount(empties & Around(opp)) - PopCount(empties & Around(own)));
    score += w.corner * (PopCount(own & kCorners) - PopCount(opp & kCorners));
    for (const CornerNeighbours& c : kCornerNeighbours) {
        if (c.corner & occupied)
            continue;
        score -= w.xSquare * (PopCount(own & c.xSquare) - PopCount(opp & c.xSquare));
        score -= w.cSquare * (PopCount(own & c.cSquares) - PopCount(opp & c.cSquares));
    }
    score +=
        w.stable * (PopCount(StableStones(own, occupied)) - PopCount(StableStones(opp, occupied)));
    score += w.stone * (PopCount(own) - PopCount(opp));
    if (emptyCount & 1)
        score += w.parity;
    return score;
}

// The score of a finished game for the side to move, in judgement points.
inline int FinishedGamePoints(Bitboard own, Bitboard opp) {
    const int difference = PopCount(own) - PopCount(opp);
    const int empties = kSquares - PopCount(own | opp);
    const int final = difference > 0   ? difference + empties
                      : difference < 0 ? difference - empties
                                       : 0;
    return kFinishedGamePoints * final;
}

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
