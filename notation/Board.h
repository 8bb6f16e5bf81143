#pragma once

#include <cstdint>

// The board's cells and the two ways a square is numbered, as the game and
// every text about its board share them.

// A cell of the board, and a colour: 1 black, -1 white, 0 empty.
using Stone = std::int32_t;
inline constexpr Stone BLACK = 1;
inline constexpr Stone WHITE = -1;
inline constexpr Stone EMPTY = 0;

// Square codes name one square by a single integer, row-major: col + row*8.
// The board array itself is column-major: m_board[col*8 + row].
constexpr std::int32_t SquareCode(int col, int row) {
    return col + row * 8;
}
constexpr int BoardIndex(int col, int row) {
    return col * 8 + row;
}
