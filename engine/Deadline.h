// The moment by which the computer must have answered: a move of 最強 thinks
// for a bounded time, never longer. Read through out-of-line calls only, so
// that every build of the search shares this one copy (see Tree.h).
#pragma once

#include <chrono>

namespace engine {

class Deadline {
public:
    // A deadline that never passes: the search runs to its end.
    Deadline() = default;
    // The deadline `budget` from now.
    explicit Deadline(std::chrono::steady_clock::duration budget);

    // True once the moment has come.
    bool Passed() const;
    // The time from now to the deadline: zero once it has passed, a day when
    // there is no deadline.
    std::chrono::steady_clock::duration Left() const;
    // The deadline `share` (0..1) of the time left from now; never, where
    // this one is never.
    Deadline Within(double share) const;

private:
    std::chrono::steady_clock::time_point at_{};
    bool bounded_ = false;
};

} // namespace engine
