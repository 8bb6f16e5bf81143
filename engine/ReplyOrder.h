// The order in which the searches of 最強 and the endgame solver try their
// replies: the best-ordered remaining reply brought forward, one at a time,
// so that a cut-off spares sorting the rest.
#pragma once

// TAVRO_ENGINE_ISA names the build of the search that includes it.
namespace engine {
namespace TAVRO_ENGINE_ISA {

// Moves the reply of the highest `order` among list[first..count) to
// list[first]; of equal orders, the earliest.
template <class Reply>
inline void BringBestForward(Reply* list, int first, int count) {
    int top = first;
    for (int j = first + 1; j < count; ++j)
        if (list[j].order > list[top].order)
            top = j;
    const Reply held = list[first];
    list[first] = list[top];
    list[top] = held;
}

} // namespace TAVRO_ENGINE_ISA
} // namespace engine
