// How 最強 judges a position that it cannot search to the end, from the side
// to move's point of view, in points of a tenth of a stone: the final stone
// difference it expects.
//
// Judge, the judgement it plays by, is learned (tools/learn_judge): the sum
// of the weights of the shapes of stones on the board (Patterns.h), of each
// side's number of moves and of the parity of the empty squares, in a table
// for each stage of the game (JudgeTable.h).
//
// RuleJudge is the rule of thumb that the learning starts from, weighing
// what the designed levels' square weights miss and a player knows: moves
// now and later (mobility, and the empty squares next to the opponent's
// stones where moves will come), corners and stones that can never turn,
// the squares that give a corner away, the parity of the last region, and
// late on the stones themselves.
#pragma once

#include "engine/Bitboard.h"
#include "engine/JudgeTable.h"
#include "engine/MoveGen.h"
#include "engine/Patterns.h"
#include "engine/Stability.h"

#if defined(__BMI2__)
#include <immintrin.h>
#endif

namespace engine {

// Judgement points in a stone.
inline constexpr int kStonePoints = 10;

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

// The rule of thumb's weights, by the stage of the game (empty squares left).
struct RuleWeights {
    int mobility;  // per legal move more than the opponent's, corners twice
    int potential; // per empty square next to the opponent's stones more
    int corner;    // per corner more
    int xSquare;   // per X square beside an empty corner, the opponent's counting for us
    int cSquare;   // per C square beside an empty corner
    int stable;    // per stable stone more
    int stone;     // per stone more
    int parity;    // for the side to move when the empty squares are odd: it moves last
};

inline constexpr RuleWeights RuleWeightsForEmpties(int empties) {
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

// The side to move's rule-of-thumb judgement of a position; `ownMoves` are
// its legal moves.
inline int RuleJudge(Bitboard own, Bitboard opp, Bitboard ownMoves) {
    const Bitboard occupied = own | opp;
    const Bitboard empties = ~occupied;
    const int emptyCount = PopCount(empties);
    const RuleWeights w = RuleWeightsForEmpties(emptyCount);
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

#if defined(__BMI2__)
// For each placement, the number its squares read where the stones of one
// side are gathered into the low bits in square order (pext): each stone's
// digit, 1, at its place in the shape's order.
struct PlacementDigits {
    std::uint16_t ofBits[kPlacementCount][1 << kMaxShapeSquares];
};

inline constexpr PlacementDigits MakePlacementDigits() {
    PlacementDigits digits{};
    for (int p = 0; p < kPlacementCount; ++p) {
        const Placement& placement = kPlacements[p];
        // The digit's power of each square of the set, lowest square first.
        int powers[kMaxShapeSquares] = {};
        int bit = 0;
        for (int square = 0; square < kSquares; ++square) {
            for (int i = 0; i < placement.size; ++i)
                if (placement.squares[i] == square)
                    powers[bit++] = Power3(i);
        }
        for (int bits = 0; bits < (1 << placement.size); ++bits) {
            int value = 0;
            for (int k = 0; k < placement.size; ++k)
                if ((bits >> k) & 1)
                    value += powers[k];
            digits.ofBits[p][bits] = static_cast<std::uint16_t>(value);
        }
    }
    return digits;
}

inline constexpr PlacementDigits kPlacementDigits = MakePlacementDigits();
#endif

// The number placement `p` reads (Patterns.h).
[[gnu::always_inline]] inline int ReadPlacementAt(int p, Bitboard own, Bitboard opp) {
#if defined(__BMI2__)
    const Bitboard set = kPlacements[p].set;
    return kPlacementDigits.ofBits[p][_pext_u64(own, set)] +
           2 * kPlacementDigits.ofBits[p][_pext_u64(opp, set)];
#else
    return ReadPlacement(kPlacements[p], own, opp);
#endif
}

// The side to move's learned judgement of a position by the tables
// `weights` (kJudgeStages of them); `ownMoves` are its legal moves.
inline int Judge(Bitboard own, Bitboard opp, Bitboard ownMoves, const std::int16_t* weights) {
    const int empties = kSquares - PopCount(own | opp);
    const std::int16_t* stage = weights + StageOfEmpties(empties) * kStageLayout.size;
    int score = 0;
#pragma GCC unroll 46
    for (int p = 0; p < kPlacementCount; ++p)
        score +=
            stage[kStageLayout.shapeStart[kPlacements[p].shape] + ReadPlacementAt(p, own, opp)];
    score += stage[kStageLayout.ownMobility + MobilityEntry(PopCount(ownMoves))];
    score += stage[kStageLayout.oppMobility + MobilityEntry(PopCount(LegalMoves(opp, own)))];
    score += stage[kStageLayout.parity + (empties & 1)];
    constexpr int kMost = kFinishedGamePoints - 1;
    return score > kMost ? kMost : score < -kMost ? -kMost : score;
}

// The same by the weights built into the program.
inline int Judge(Bitboard own, Bitboard opp, Bitboard ownMoves) {
    return Judge(own, opp, ownMoves, BuiltInJudgeWeights());
}

// The score of a finished game for the side to move, in judgement points.
inline int FinishedGamePoints(Bitboard own, Bitboard opp) {
    return kFinishedGamePoints * FinalStoneDifference(own, opp);
}

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
