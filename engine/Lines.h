// The stones a move turns, found line by line. Every square lies on four
// lines: its column, its row and its two diagonals. A line's stones gathered
// into one byte index small tables that give the squares closing a run from
// the move and the squares turned between; spread back, the four bytes are
// the turned stones. Needs only shifts, masks and multiplications, so every
// build runs it alike.
#pragma once

#include "engine/Bitboard.h"

#include <array>
#include <cstdint>

namespace engine {

// The squares of one line as a byte: bit k stands for the line's square in
// row k, except on a row, where it stands for the square in column k.
using LineBits = std::uint32_t;

// What a move turns on each of its four lines.
struct TurnedLines {
    LineBits column;
    LineBits row;
    LineBits diagonal;     // rising to the right: one column and one row on
    LineBits antiDiagonal; // one column on and one row back
};

// The two diagonals through each square, as bitboards, and their places in
// the lists of diagonals: `diagonal` col - row + 7, `antiDiagonal` col + row.
struct SquareDiagonals {
    Bitboard diagonal = 0;
    Bitboard antiDiagonal = 0;
};

constexpr std::array<SquareDiagonals, kSquares> MakeSquareDiagonals() {
    std::array<SquareDiagonals, kSquares> diagonals{};
    for (int square = 0; square < kSquares; ++square) {
        for (int other = 0; other < kSquares; ++other) {
            const int dc = other / 8 - square / 8;
            const int dr = other % 8 - square % 8;
            if (dc == dr)
                diagonals[square].diagonal |= Bitboard{1} << other;
            if (dc == -dr)
                diagonals[square].antiDiagonal |= Bitboard{1} << other;
        }
    }
    return diagonals;
}

inline constexpr std::array<SquareDiagonals, kSquares> kSquareDiagonals = MakeSquareDiagonals();

// For a move at place p of a line (index p) and the opponent's stones on it
// (bit p clear): the places where a stone of the mover would close a run of
// the opponent's stones that starts next to p, one each way at most.
constexpr std::array<std::array<std::uint8_t, 256>, 8> MakeLineClosers() {
    std::array<std::array<std::uint8_t, 256>, 8> closers{};
    for (int p = 0; p < 8; ++p) {
        for (int opp = 0; opp < 256; ++opp) {
            for (const int step : {-1, 1}) {
                int k = p + step;
                while (k >= 0 && k < 8 && ((opp >> k) & 1))
                    k += step;
                if (k != p + step && k >= 0 && k < 8)
                    closers[p][opp] |= static_cast<std::uint8_t>(1 << k);
            }
        }
    }
    return closers;
}

inline constexpr std::array<std::array<std::uint8_t, 256>, 8> kLineClosers = MakeLineClosers();

// For a move at place p and the places that close its runs: the places
// between, which it turns.
constexpr std::array<std::array<std::uint8_t, 256>, 8> MakeLineTurned() {
    std::array<std::array<std::uint8_t, 256>, 8> turned{};
    for (int p = 0; p < 8; ++p) {
        for (int closed = 0; closed < 256; ++closed) {
            for (int k = 0; k < 8; ++k) {
                if (((closed >> k) & 1) == 0)
                    continue;
                for (int between = (k < p ? k : p) + 1; between < (k < p ? p : k); ++between)
                    turned[p][closed] |= static_cast<std::uint8_t>(1 << between);
            }
        }
    }
    return turned;
}

inline constexpr std::array<std::array<std::uint8_t, 256>, 8> kLineTurned = MakeLineTurned();

// A row's byte (bit k for column k) spread onto row 0 of the board.
constexpr std::array<Bitboard, 256> MakeRowSpread() {
    std::array<Bitboard, 256> spread{};
    for (int bits = 0; bits < 256; ++bits)
        for (int col = 0; col < 8; ++col)
            if ((bits >> col) & 1)
                spread[bits] |= Bitboard{1} << (8 * col);
    return spread;
}

inline constexpr std::array<Bitboard, 256> kRowSpread = MakeRowSpread();

namespace TAVRO_ENGINE_ISA {

// Multiplying by this adds up eight copies of a set, one column apart, which
// never carry into each other when the set holds at most one square per row
// (a diagonal) or per column (row 0): the top byte then holds the set's
// squares by row, or for row 0 by column when the copies are staggered.
inline constexpr Bitboard kEveryColumn = 0x0101010101010101ULL;
inline constexpr Bitboard kRowToByte = 0x0102040810204080ULL;

// The stones of a diagonal set, by row.
inline LineBits DiagonalByte(Bitboard squares) {
    return static_cast<LineBits>((squares * kEveryColumn) >> 56);
}

// The stones of one row of a set, by column.
inline LineBits RowByte(Bitboard set, int row) {
    return static_cast<LineBits>((((set >> row) & kEveryColumn) * kRowToByte) >> 56);
}

// What a move turns on one line: `place` is its place on the line.
inline LineBits TurnedOnLine(int place, LineBits own, LineBits opp) {
    return kLineTurned[place][kLineClosers[place][opp] & own];
}

// The stones turned over by the side to move placing on the empty `square`
// (a board index), line by line; nothing when the square closes no run.
inline TurnedLines TurnLines(int square, Bitboard own, Bitboard opp) {
    const int col = square / 8;
    const int row = square % 8;
    const SquareDiagonals& diagonals = kSquareDiagonals[square];
    return {
        TurnedOnLine(row, (own >> (8 * col)) & 0xFF, (opp >> (8 * col)) & 0xFF),
        TurnedOnLine(col, RowByte(own, row), RowByte(opp, row)),
        TurnedOnLine(row, DiagonalByte(own & diagonals.diagonal),
                     DiagonalByte(opp & diagonals.diagonal)),
        TurnedOnLine(row, DiagonalByte(own & diagonals.antiDiagonal),
                     DiagonalByte(opp & diagonals.antiDiagonal)),
    };
}

// The turned stones of a move's lines as one set.
inline Bitboard TurnedSquares(int square, const TurnedLines& turned) {
    const int col = square / 8;
    const int row = square % 8;
    const SquareDiagonals& diagonals = kSquareDiagonals[square];
    return (Bitboard{turned.column} << (8 * col)) | (kRowSpread[turned.row] << row) |
           ((turned.diagonal * kEveryColumn) & diagonals.diagonal) |
           ((turned.antiDiagonal * kEveryColumn) & diagonals.antiDiagonal);
}

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
