// Where the squares lie in the window: eight each way, 50 pixels apart,
// each a box of 49 pixels with one pixel of window background after it, so
// the board fills a client area of 400 x 400 pixels. Drawing, the mouse and
// the frame's size all go by these.
#pragma once

namespace board {

inline constexpr int kSquares = 8;                    // squares in a row or a column
inline constexpr int kPitch = 50;                     // pixels from one square to the next
inline constexpr int kSquareSize = kPitch - 1;        // a square's box, outline included
inline constexpr int kClientSize = kSquares * kPitch; // the board's width and height

} // namespace board
