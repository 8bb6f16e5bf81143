// Which build of the search this processor runs: the amd64 baseline, which
// every amd64 processor runs, or the x86-64-v3 build (popcnt, BMI1/2, LZCNT,
// AVX2), which is faster where the processor and the system support it.
#pragma once

namespace engine {

enum class InstructionSet {
    Baseline,
    X86_64_V3,
};

// The fastest build this processor and system run; checked once.
InstructionSet SupportedInstructionSet();

// True when `set` may run here.
bool Runs(InstructionSet set);

} // namespace engine
