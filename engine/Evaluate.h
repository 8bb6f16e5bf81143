// How the computer judges a position, on bitboards and from the side to
// move's point of view: square weights plus three points per legal move
// while the real game has at most 48 stones placed, the stone difference
// after that.
#pragma once

#include "engine/Bitboard.h"
#include "engine/Lines.h"
#include "engine/MoveGen.h"
#include "engine/Weights.h"

#include <array>
#include <cstdint>

namespace engine {

// The weights of one column's eight squares summed for every pattern of
// stones in it: a column is one byte of a bitboard.
using ColumnWeights = std::array<std::array<std::int16_t, 256>, 8>;
extern const ColumnWeights kColumnWeights;

// The squares of each weight but -1, the most common one.
struct WeightClasses {
    static constexpr int kCount = 7;
    std::int32_t weight[kCount] = {45, -11, -16, 4, 2, -3, 0};
    Bitboard squares[kCount] = {};
};

constexpr WeightClasses MakeWeightClasses() {
    WeightClasses classes;
    for (int i = 0; i < WeightClasses::kCount; ++i)
        for (int index = 0; index < kSquares; ++index)
            if (kSquareWeight[index] == classes.weight[i])
                classes.squares[i] |= Bitboard{1} << index;
    return classes;
}

inline constexpr WeightClasses kWeightClasses = MakeWeightClasses();

// Every square not of weight -1 is in a class.
static_assert([] {
    Bitboard classed = 0;
    for (const Bitboard squares : kWeightClasses.squares)
        classed |= squares;
    for (int index = 0; index < kSquares; ++index)
        if ((kSquareWeight[index] == -1) == ((classed >> index) & 1))
            return false;
    return true;
}());

// The squares in bands of weight, the heaviest band first: the order in
// which shallow nodes try their moves. Each band holds the squares of
// weights from its floor up to the next band's; four bands order about as
// well as eight single weights, and cost half the steps.
struct WeightOrder {
    static constexpr int kCount = 4;
    static constexpr std::int32_t kFloor[kCount] = {45, 0, -3, -16};
    Bitboard heaviestFirst[kCount] = {};
    Bitboard lightestFirst[kCount] = {};
};

constexpr WeightOrder MakeWeightOrder() {
    WeightOrder order;
    for (int i = 0; i < WeightOrder::kCount; ++i) {
        for (int index = 0; index < kSquares; ++index) {
            const std::int32_t weight = kSquareWeight[index];
            if (weight >= WeightOrder::kFloor[i] && (i == 0 || weight < WeightOrder::kFloor[i - 1]))
                order.heaviestFirst[i] |= Bitboard{1} << index;
        }
    }
    for (int i = 0; i < WeightOrder::kCount; ++i)
        order.lightestFirst[i] = order.heaviestFirst[WeightOrder::kCount - 1 - i];
    return order;
}

inline constexpr WeightOrder kWeightOrder = MakeWeightOrder();

// Every square is in exactly one group.
static_assert([] {
    Bitboard seen = 0;
    for (const Bitboard squares : kWeightOrder.heaviestFirst) {
        if (seen & squares)
            return false;
        seen |= squares;
    }
    return seen == ~Bitboard{0};
}());

// The weights of a line's squares summed for every byte of them (see
// Lines.h): rows by row, columns by column, diagonals by col - row + 7 and
// anti-diagonals by col + row. No sum of a line leaves a byte's range.
struct LineWeights {
    std::int8_t row[8][256] = {};
    std::int8_t column[8][256] = {};
    std::int8_t diagonal[15][256] = {};
    std::int8_t antiDiagonal[15][256] = {};
};

constexpr LineWeights MakeLineWeights() {
    LineWeights weights;
    for (int bits = 0; bits < 256; ++bits) {
        for (int k = 0; k < 8; ++k) {
            if (((bits >> k) & 1) == 0)
                continue;
            for (int line = 0; line < 8; ++line) {
                weights.row[line][bits] += kSquareWeight[BitIndex(k, line)];
                weights.column[line][bits] += kSquareWeight[BitIndex(line, k)];
            }
            // The square of row k on each diagonal that reaches row k.
            for (int line = 0; line < 15; ++line) {
                const int diagonalCol = line - 7 + k;
                if (diagonalCol >= 0 && diagonalCol < 8)
                    weights.diagonal[line][bits] += kSquareWeight[BitIndex(diagonalCol, k)];
                const int antiCol = line - k;
                if (antiCol >= 0 && antiCol < 8)
                    weights.antiDiagonal[line][bits] += kSquareWeight[BitIndex(antiCol, k)];
            }
        }
    }
    return weights;
}

inline constexpr LineWeights kLineWeights = MakeLineWeights();

namespace TAVRO_ENGINE_ISA {

// The summed weights of the stones a move on `square` turns.
inline int TurnedWeight(int square, const TurnedLines& turned) {
    const int col = square / 8;
    const int row = square % 8;
    return kLineWeights.column[col][turned.column] + kLineWeights.row[row][turned.row] +
           kLineWeights.diagonal[col - row + 7][turned.diagonal] +
           kLineWeights.antiDiagonal[col + row][turned.antiDiagonal];
}

// The summed weights of a set of squares: by counting the squares of each
// weight where the processor counts bits in one instruction, else by the
// column tables.
inline int WeightSum(Bitboard squares) {
#if defined(__POPCNT__)
    int sum = -PopCount(squares);
    for (int i = 0; i < WeightClasses::kCount; ++i)
        sum += (kWeightClasses.weight[i] + 1) * PopCount(squares & kWeightClasses.squares[i]);
    return sum;
#else
    int sum = 0;
    for (int col = 0; col < 8; ++col)
        sum += kColumnWeights[col][(squares >> (8 * col)) & 0xFF];
    return sum;
#endif
}

// Weighted balance of `own` against `opp`.
inline int WeightBalance(Bitboard own, Bitboard opp) {
    return WeightSum(own) - WeightSum(opp);
}

// The open-game score for the side to move: weights plus mobility.
inline int PositionalScore(Bitboard own, Bitboard opp) {
    return WeightBalance(own, opp) + kMobilityPoints * PopCount(LegalMoves(own, opp));
}

// The late-game score for the side to move: own stones minus the opponent's.
inline int MaterialScore(Bitboard own, Bitboard opp) {
    return PopCount(own) - PopCount(opp);
}

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
