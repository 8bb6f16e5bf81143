#include "engine/Evaluate.h"

namespace engine {

namespace {

ColumnWeights MakeColumnWeights() {
    ColumnWeights table{};
    for (int col = 0; col < 8; ++col) {
        for (int pattern = 0; pattern < 256; ++pattern) {
            int sum = 0;
            for (int row = 0; row < 8; ++row) {
                if (pattern & (1 << row))
                    sum += kSquareWeight[BitIndex(col, row)];
            }
            table[col][pattern] = static_cast<std::int16_t>(sum);
        }
    }
    return table;
}

} // namespace

const ColumnWeights kColumnWeights = MakeColumnWeights();

} // namespace engine
