#include "engine/JudgeTable.h"

#include "engine/Patterns.h"

#include <cstring>

// The weights file, as the assembler includes it: in the read-only data,
// aligned for the 16-bit reads of the judgement. (The Windows assembler has
// no section stack: there the code section is named again after it.)
#if defined(_WIN32)
#define TAVRO_READ_ONLY_BEGIN ".section .rdata,\"dr\"\n"
#define TAVRO_READ_ONLY_END ".text\n"
#define TAVRO_HIDDEN(symbol) ""
#else
#define TAVRO_READ_ONLY_BEGIN ".pushsection .rodata\n"
#define TAVRO_READ_ONLY_END ".popsection\n"
#define TAVRO_HIDDEN(symbol) ".hidden " symbol "\n"
#endif

// clang-format off
asm(TAVRO_READ_ONLY_BEGIN
    ".balign 64\n"
    ".globl tavro_judge_file\n" TAVRO_HIDDEN("tavro_judge_file")
    ".globl tavro_judge_file_end\n" TAVRO_HIDDEN("tavro_judge_file_end")
    "tavro_judge_file:\n"
    ".incbin \"" TAVRO_JUDGE_WEIGHTS_FILE "\"\n"
    "tavro_judge_file_end:\n"
    ".byte 0\n" TAVRO_READ_ONLY_END);
// clang-format on

extern "C" TAVRO_JUDGE_FILE_SYMBOL const unsigned char tavro_judge_file_end[];

namespace engine {

bool BuiltInJudgeWeightsFit() {
    const auto size = static_cast<std::size_t>(tavro_judge_file_end - tavro_judge_file);
    if (size < kJudgeFileHeader ||
        std::memcmp(tavro_judge_file, kJudgeFileMagic.data(), kJudgeFileMagic.size()) != 0)
        return false;
    std::uint32_t stages = 0;
    std::uint32_t stageSize = 0;
    std::memcpy(&stages, tavro_judge_file + 8, 4);
    std::memcpy(&stageSize, tavro_judge_file + 12, 4);
    return stages == kJudgeStages && stageSize == static_cast<std::uint32_t>(kStageLayout.size) &&
           size == kJudgeFileHeader + std::size_t{2} * stages * stageSize;
}

} // namespace engine
