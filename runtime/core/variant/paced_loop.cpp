#include "variant/paced_loop.h"

namespace rt {
namespace {
// The clock is read once every this many steps: a read costs about as much as a step.
constexpr std::uint64_t kStepsPerClockRead = 16;
}  // namespace

bool PacedLoop::init(Variant& counter, const Variant& start, const Variant& end,
                     const Variant& step) {
    start_ = std::chrono::steady_clock::now();
    steps_ = 0;
    return pace(loop_.init(counter, start, end, step));
}

bool PacedLoop::next(Variant& counter) { return pace(loop_.next(counter)); }

bool PacedLoop::pace(bool more) {
    if (!more) {
        waitUntilStep(steps_);  // the last steps take their full time too
        return false;
    }
    ++steps_;
    if (steps_ % kStepsPerClockRead == 0) waitUntilStep(steps_);
    return true;
}

void PacedLoop::waitUntilStep(std::uint64_t step) const {
    if (stepTime_.count() == 0) return;
    const auto due = start_ + stepTime_ * static_cast<std::int64_t>(step);
    while (std::chrono::steady_clock::now() < due) {
        // busy: the count keeps the thread, it neither sleeps nor yields
    }
}

}  // namespace rt
