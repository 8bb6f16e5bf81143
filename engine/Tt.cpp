#include "engine/Tt.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

// Zeroed entries: for a table of megabytes the allocator maps fresh pages,
// which the system zeroes only when they are first touched.
TtEntry* AllocateZeroed(std::size_t count) {
    void* memory = std::calloc(count, sizeof(TtEntry));
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<TtEntry*>(memory);
}

} // namespace

void TranspositionTable::Release::operator()(TtEntry* entries) const {
    std::free(entries);
}

TranspositionTable::TranspositionTable(int bits)
    : entries_(AllocateZeroed(std::size_t{1} << bits)), size_(std::size_t{1} << bits),
      shift_(64 - bits) {}

void TranspositionTable::Clear() {
    ++generation_;
    if (generation_ == 0) {
        // After 2^32 searches old entries could look current again.
        std::fill_n(entries_.get(), size_, TtEntry{});
        generation_ = 1;
    }
}

} // namespace engine
