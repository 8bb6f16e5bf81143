// Stones that can never be turned again, found on bitboards: a stone is
// stable when, along each of its four lines, the line is full, or one of its
// two neighbours on the line is the board's edge or a stable stone of its
// colour. This finds most of the stable stones of a real game (every stone
// along a filled edge from a corner, wedges behind them, full lines) and
// never one that is not stable.
#pragma once

#include "engine/Bitboard.h"

namespace engine {

inline constexpr Bitboard kRow0 = 0x0101010101010101ULL;
inline constexpr Bitboard kRow7 = 0x8080808080808080ULL;
inline constexpr Bitboard kColumnA = 0x00000000000000FFULL;
inline constexpr Bitboard kColumnH = 0xFF00000000000000ULL;
inline constexpr Bitboard kCorners = 0x8100000000000081ULL;

// A line direction as a bit distance, with the squares whose neighbour a
// step forward, or a step back, lies off the board.
struct LineDirection {
    int distance;
    Bitboard forwardEdge;
    Bitboard backwardEdge;
};

inline constexpr LineDirection kLineDirections[4] = {
    {1, kRow7, kRow0},                       // along a column
    {8, kColumnH, kColumnA},                 // along a row
    {9, kColumnH | kRow7, kColumnA | kRow0}, // down-right
    {7, kColumnH | kRow0, kColumnA | kRow7}, // up-right
};

namespace TAVRO_ENGINE_ISA {

// The squares whose whole line along `direction` is occupied.
[[gnu::always_inline]] inline Bitboard FullLines(Bitboard occupied,
                                                 const LineDirection& direction) {
    const int d = direction.distance;
    Bitboard forward = occupied;
    Bitboard backward = occupied;
    // A line has at most eight squares: seven steps reach every one.
    for (int step = 0; step < 7; ++step) {
        forward = occupied & (direction.forwardEdge | (forward >> d));
        backward = occupied & (direction.backwardEdge | (backward << d));
    }
    return forward & backward;
}

// The stable stones of `stones`, with `occupied` every stone on the board.
// (A neighbour's bit brought in across a column's end only ever lands on a
// square whose neighbour that way is the edge, which counts already.)
inline Bitboard StableStones(Bitboard stones, Bitboard occupied) {
    Bitboard settled[4];
    for (int i = 0; i < 4; ++i)
        settled[i] = FullLines(occupied, kLineDirections[i]) | kLineDirections[i].forwardEdge |
                     kLineDirections[i].backwardEdge;
    // Stable by the edges and full lines alone: corners, and stones whose
    // every line is full. Every other stable stone leans on one of them.
    Bitboard stable = stones & settled[0] & settled[1] & settled[2] & settled[3];
    if (stable == 0)
        return 0;
    for (;;) {
        Bitboard grown = stones;
        for (int i = 0; i < 4; ++i) {
            const int d = kLineDirections[i].distance;
            grown &= settled[i] | (stable >> d) | (stable << d);
        }
        grown |= stable;
        if (grown == stable)
            return stable;
        stable = grown;
    }
}

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
