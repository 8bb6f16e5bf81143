#include "engine/Cpu.h"

namespace engine {

InstructionSet SupportedInstructionSet() {
    static const InstructionSet supported = [] {
#if defined(TAVRO_ENGINE_HAS_V3)
        // Also checks that the system saves the AVX registers.
        __builtin_cpu_init();
        if (__builtin_cpu_supports("x86-64-v3"))
            return InstructionSet::X86_64_V3;
#endif
        return InstructionSet::Baseline;
    }();
    return supported;
}

bool Runs(InstructionSet set) {
    return set == InstructionSet::Baseline || set == SupportedInstructionSet();
}

} // namespace engine
