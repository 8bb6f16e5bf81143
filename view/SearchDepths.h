#pragma once

// How far the computer looks ahead: the strong level's depth, and the
// search to the end of the game that every level makes once this many
// stones have been placed.
namespace search_depth {

inline constexpr int kStrong = 8;
inline constexpr int kEndgameFromMove = 48;
inline constexpr int kEndgame = 12;

} // namespace search_depth
