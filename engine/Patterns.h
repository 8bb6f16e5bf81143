// The shapes of stones that 最強's learned judgement reads (Judge.h): lines,
// diagonals, the edges with their X squares and the regions around the
// corners, each at every place the board's symmetries carry it to. Each
// placement of a shape reads its squares as a number in base 3 (0 empty,
// 1 the side to move's, 2 the opponent's), its first square the lowest
// digit, and that number picks the shape's weight in the table of the
// stage of the game (JudgeTable.h). The learning tool (tools/learn_judge)
// and the judgement share these definitions, so the table it writes is the
// table the judgement reads.
#pragma once

#include "engine/Bitboard.h"

#include <array>
#include <cstdint>

namespace engine {

// The longest shape, in squares.
inline constexpr int kMaxShapeSquares = 10;

struct Shape {
    int size;
    // The squares as (column, row) in one placement, near the corner A1.
    std::array<std::array<int, 2>, kMaxShapeSquares> squares;
};

// 0 edge with both X squares, 1 corner 3x3, 2 corner 2x5, 3-5 the second
// to fourth lines, 6-10 the diagonals of 8 down to 4 squares.
inline constexpr int kShapeCount = 11;
inline constexpr Shape kShapes[kShapeCount] = {
    {10, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {1, 1}, {6, 1}}}},
    {9, {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}}},
    {10, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}}},
    {8, {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}}},
    {8, {{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}}},
    {8, {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}}},
    {8, {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}}},
    {7, {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}}},
    {6, {{{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}}}},
    {5, {{{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}}}},
    {4, {{{0, 4}, {1, 5}, {2, 6}, {3, 7}}}},
};

// The eight symmetries of the board, on (column, row).
inline constexpr std::array<int, 2> Symmetry(int which, int col, int row) {
    const int c = (which & 1) ? 7 - col : col;
    const int r = (which & 2) ? 7 - row : row;
    return (which & 4) ? std::array<int, 2>{r, c} : std::array<int, 2>{c, r};
}

// One placement of a shape: its squares as board indices col*8 + row, in
// the shape's order.
struct Placement {
    int shape;
    int size;
    std::array<std::uint8_t, kMaxShapeSquares> squares;
    Bitboard set;
};

inline constexpr int kPlacementCount = 46;

// Every placement of every shape: a shape's images under the eight
// symmetries, each set of squares once.
inline constexpr std::array<Placement, kPlacementCount> MakePlacements() {
    std::array<Placement, kPlacementCount> placements{};
    int count = 0;
    for (int shape = 0; shape < kShapeCount; ++shape) {
        for (int which = 0; which < 8; ++which) {
            Placement placement{shape, kShapes[shape].size, {}, 0};
            for (int i = 0; i < placement.size; ++i) {
                const auto [col, row] =
                    Symmetry(which, kShapes[shape].squares[i][0], kShapes[shape].squares[i][1]);
                placement.squares[i] = static_cast<std::uint8_t>(col * 8 + row);
                placement.set |= Bitboard{1} << (col * 8 + row);
            }
            bool seen = false;
            for (int j = 0; j < count; ++j)
                seen = seen || placements[j].set == placement.set;
            if (!seen)
                placements[count++] = placement;
        }
    }
    return placements;
}

inline constexpr std::array<Placement, kPlacementCount> kPlacements = MakePlacements();

inline constexpr int Power3(int n) {
    int power = 1;
    for (int i = 0; i < n; ++i)
        power *= 3;
    return power;
}

// Where each shape's weights start in a stage's table, followed by the
// weights of the side to move's number of legal moves, then the
// opponent's (kMobilityEntries each, more counting as the last), then one
// weight for each parity of the empty squares.
inline constexpr int kMobilityEntries = 32;

struct StageLayout {
    std::array<int, kShapeCount> shapeStart;
    int ownMobility;
    int oppMobility;
    int parity;
    int size;
};

inline constexpr StageLayout MakeStageLayout() {
    StageLayout layout{};
    int at = 0;
    for (int shape = 0; shape < kShapeCount; ++shape) {
        layout.shapeStart[shape] = at;
        at += Power3(kShapes[shape].size);
    }
    layout.ownMobility = at;
    layout.oppMobility = at + kMobilityEntries;
    layout.parity = at + 2 * kMobilityEntries;
    layout.size = layout.parity + 2;
    return layout;
}

inline constexpr StageLayout kStageLayout = MakeStageLayout();

// The stages of the game: 1-4 empty squares, 5-8, ... 57-60.
inline constexpr int kJudgeStages = 15;

inline constexpr int StageOfEmpties(int empties) {
    const int stage = (empties - 1) / 4;
    return stage < 0 ? 0 : stage >= kJudgeStages ? kJudgeStages - 1 : stage;
}

// The number a placement reads, square by square: portable, and the
// reference for the faster reading of Judge.h.
inline constexpr int ReadPlacement(const Placement& placement, Bitboard own, Bitboard opp) {
    int index = 0;
    for (int i = placement.size - 1; i >= 0; --i) {
        const int square = placement.squares[i];
        index = index * 3 + static_cast<int>((own >> square) & 1) +
                2 * static_cast<int>((opp >> square) & 1);
    }
    return index;
}

inline constexpr int MobilityEntry(int moves) {
    return moves < kMobilityEntries ? moves : kMobilityEntries - 1;
}

} // namespace engine
