// Legal moves and the stones a move turns, for the side to move (`own`)
// against the other side (`opp`): legal moves by parallel shifts over whole
// bitboards, turned stones line by line (Lines.h).
#pragma once

#include "engine/Bitboard.h"
#include "engine/Lines.h"

namespace engine {
namespace TAVRO_ENGINE_ISA {

// Squares reached from `own` through an unbroken run of `runs` squares in both
// senses of one direction, doubling the run length at each step: the longest
// possible run (six stones) takes four steps instead of six.
template <int Distance>
inline Bitboard OutflankedBothWays(Bitboard own, Bitboard runs) {
    constexpr int kDouble = 2 * Distance;
    Bitboard forward = runs & Step<Distance>(own);
    Bitboard backward = runs & Step<-Distance>(own);
    forward |= runs & Step<Distance>(forward);
    backward |= runs & Step<-Distance>(backward);
    const Bitboard forwardPairs = runs & Step<Distance>(runs);
    const Bitboard backwardPairs = runs & Step<-Distance>(runs);
    forward |= forwardPairs & Step<kDouble>(forward);
    backward |= backwardPairs & Step<-kDouble>(backward);
    forward |= forwardPairs & Step<kDouble>(forward);
    backward |= backwardPairs & Step<-kDouble>(backward);
    return Step<Distance>(forward) | Step<-Distance>(backward);
}

#if defined(__AVX2__)

// Four bitboards side by side, one per direction: down, right, up-right and
// down-right (bit distances 1, 8, 7 and 9).
using Lanes = Bitboard __attribute__((vector_size(32)));

inline constexpr Lanes kLaneDistance = {1, 8, 7, 9};

// The squares that may lie inside a run in each lane: not row 0 or 7 where
// the direction changes the row.
inline Lanes RunSquares(Bitboard opp) {
    const Bitboard inner = opp & kInnerRows;
    return Lanes{inner, opp, inner, inner};
}

inline Bitboard UnionOfLanes(Lanes lanes) {
    return lanes[0] | lanes[1] | lanes[2] | lanes[3];
}

// Every empty square where the side to move closes at least one run: the
// four directions at once, as OutflankedBothWays walks each.
inline Bitboard LegalMoves(Bitboard own, Bitboard opp) {
    const Lanes distance = kLaneDistance;
    const Lanes twice = distance + distance;
    const Lanes owns = {own, own, own, own};
    const Lanes runs = RunSquares(opp);
    Lanes forward = runs & (owns << distance);
    Lanes backward = runs & (owns >> distance);
    forward |= runs & (forward << distance);
    backward |= runs & (backward >> distance);
    const Lanes forwardPairs = runs & (runs << distance);
    const Lanes backwardPairs = runs & (runs >> distance);
    forward |= forwardPairs & (forward << twice);
    backward |= backwardPairs & (backward >> twice);
    forward |= forwardPairs & (forward << twice);
    backward |= backwardPairs & (backward >> twice);
    const Lanes reached = (forward << distance) | (backward >> distance);
    return UnionOfLanes(reached) & ~(own | opp);
}

#else

// Every empty square where the side to move closes at least one run.
inline Bitboard LegalMoves(Bitboard own, Bitboard opp) {
    const Bitboard inner = opp & kInnerRows;
    const Bitboard reached = OutflankedBothWays<1>(own, inner) | OutflankedBothWays<8>(own, opp) |
                             OutflankedBothWays<7>(own, inner) | OutflankedBothWays<9>(own, inner);
    return reached & ~(own | opp);
}

#endif

// The stones turned over by the side to move placing on the empty `square`
// (a board index); empty when the square closes no run.
inline Bitboard Flips(int square, Bitboard own, Bitboard opp) {
    return TurnedSquares(square, TurnLines(square, own, opp));
}

// The score of a finished game for the side to move: the stone difference,
// the empty squares going to the winner.
inline int FinalStoneDifference(Bitboard own, Bitboard opp) {
    const int difference = PopCount(own) - PopCount(opp);
    const int empties = kSquares - PopCount(own | opp);
    return difference > 0 ? difference + empties : difference < 0 ? difference - empties : 0;
}

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
