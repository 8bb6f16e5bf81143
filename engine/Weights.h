// The numbers the computer judges a position by, shared by the engine's
// evaluation and the game's own scores: the weight of each square, the
// points per legal move, and where only the stones start to count.
#pragma once

#include "engine/Bitboard.h"

#include <array>
#include <cstdint>

namespace engine {

// The weight of each square, indexed like the board (col*8 + row). Rows
// 1..8 read the same as columns A..H: the table is symmetric about both
// diagonals and both centre lines.
inline constexpr std::array<std::int32_t, kSquares> kSquareWeight = {
    45,  -11, 4,  -1, -1, 4,  -11, 45,  //
    -11, -16, -1, -3, -3, -1, -16, -11, //
    4,   -1,  2,  -1, -1, 2,  -1,  4,   //
    -1,  -3,  -1, 0,  0,  -1, -3,  -1,  //
    -1,  -3,  -1, 0,  0,  -1, -3,  -1,  //
    4,   -1,  2,  -1, -1, 2,  -1,  4,   //
    -11, -16, -1, -3, -3, -1, -16, -11, //
    45,  -11, 4,  -1, -1, 4,  -11, 45,  //
};

// Points per legal move of the side to move.
inline constexpr int kMobilityPoints = 3;

// The real game's placed-stone count above which only stones count.
inline constexpr int kMaterialAfterMoveCount = 48;

} // namespace engine
