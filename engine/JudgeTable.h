// The weights of 最強's learned judgement, built into the program from
// engine/judge.weights, which tools/learn_judge writes (see README for the
// command that makes it). The file: the 8 bytes "TAVROJDG", the number of
// stages and the weights of a stage as 32-bit little-endian numbers, then
// each stage's weights (Patterns.h) as 16-bit little-endian numbers, in
// judgement points (tenths of a stone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::string_view kJudgeFileMagic = "TAVROJDG";
inline constexpr std::size_t kJudgeFileHeader = 16;

// The file as built in (JudgeTable.cpp): a symbol of this program itself,
// read without an indirection.
#if defined(_WIN32)
#define TAVRO_JUDGE_FILE_SYMBOL
#else
#define TAVRO_JUDGE_FILE_SYMBOL __attribute__((visibility("hidden")))
#endif
extern "C" TAVRO_JUDGE_FILE_SYMBOL const unsigned char tavro_judge_file[];

// The built-in weights: kJudgeStages tables of kStageLayout.size entries.
inline const std::int16_t* BuiltInJudgeWeights() {
    return reinterpret_cast<const std::int16_t*>(tavro_judge_file + kJudgeFileHeader);
}

// True when the built-in file's header matches the judgement's layout (a
// table made for other shapes would be misread).
bool BuiltInJudgeWeightsFit();

} // namespace engine
