// The counting loop that paces the playback: every step of the count is really made, and
// each takes a fixed time measured against the steady clock, so that a count to k lasts
// (k + 1) steps whatever the speed of the processor.
#pragma once

#include <chrono>
#include <cstdint>

#include "variant/variant.h"

namespace rt {

// Time of one counting step: a count to 1,000,000 lasts about 50 ms.
inline constexpr std::chrono::nanoseconds kCountStep{50};

class PacedLoop {
public:
    explicit PacedLoop(std::chrono::nanoseconds stepTime = kCountStep) : stepTime_(stepTime) {}

    // As ForLoop::init and ForLoop::next; each true result is one step of the count.
    bool init(Variant& counter, const Variant& start, const Variant& end, const Variant& step);
    bool next(Variant& counter);

    // Steps made since init.
    std::uint64_t steps() const { return steps_; }

private:
    bool pace(bool more);
    void waitUntilStep(std::uint64_t step) const;

    ForLoop loop_;
    std::chrono::nanoseconds stepTime_;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t steps_ = 0;
};

}  // namespace rt
