#include "engine/Deadline.h"

namespace engine {

Deadline::Deadline(std::chrono::steady_clock::duration budget)
    : at_(std::chrono::steady_clock::now() + budget), bounded_(true) {}

bool Deadline::Passed() const {
    return bounded_ && std::chrono::steady_clock::now() >= at_;
}

std::chrono::steady_clock::duration Deadline::Left() const {
    if (!bounded_)
        return std::chrono::hours(24);
    const auto left = at_ - std::chrono::steady_clock::now();
    return left > std::chrono::steady_clock::duration::zero()
               ? left
               : std::chrono::steady_clock::duration::zero();
}

Deadline Deadline::Within(double share) const {
    if (!bounded_)
        return *this;
    const auto left = Left();
    return Deadline(std::chrono::duration_cast<std::chrono::steady_clock::duration>(left * share));
}

} // namespace engine
