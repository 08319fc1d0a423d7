// The pace of the counting loop: a count never ends before its steps' time, and its steps are
// spread over that time, not made at once and then waited for. Lower bounds only: a busy
// machine can make a count slower, never faster.
#include "variant/paced_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/variants.h"

namespace {

using Clock = std::chrono::steady_clock;
using rt::Variant;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using support::i16;
using support::i32;
using support::single;

// A count from 0 to `end`: the time from before it starts to the body of each step, and to
// its end.
struct TimedCount {
    std::vector<Clock::duration> steps;
    Clock::duration total;
};

TimedCount timeCount(const Variant& end, nanoseconds stepTime) {
    rt::PacedLoop loop(stepTime);
    Variant counter;
    TimedCount t;
    const auto start = Clock::now();
    for (bool more = loop.init(counter, i16(0), end, i16(1)); more; more = loop.next(counter))
        t.steps.push_back(Clock::now() - start);
    t.total = Clock::now() - start;
    return t;
}

TEST(PacedLoop, ACountNeverEndsBeforeItsStepsTime) {
    const struct {
        Variant end;
        std::size_t steps;
        nanoseconds stepTime;
    } cases[] = {
        // Step counts that are not a multiple of the clock reads: the last steps are timed too.
        {i16(20), 21, milliseconds(1)},      {single(12.5f), 13, milliseconds(1)},
        {i32(1000), 1001, microseconds(20)}, {i16(0), 1, milliseconds(5)},
        {i16(-1), 0, milliseconds(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.number());
        const auto t = timeCount(c.end, c.stepTime);
        EXPECT_EQ(t.steps.size(), c.steps);
        EXPECT_GE(t.total, c.stepTime * static_cast<std::int64_t>(c.steps));
    }
}

TEST(PacedLoop, StepsAreSpreadOverTheCount) {
    // The count reads the clock once every 16 steps, so step j comes no earlier than j - 16
    // steps' time after the start.
    constexpr std::int64_t kSlack = 16;
    constexpr nanoseconds kStep = microseconds(20);
    const auto t = timeCount(i32(1999), kStep);
    ASSERT_EQ(t.steps.size(), 2000u);
    for (std::int64_t j = kSlack + 1; j <= 2000; ++j) {
        ASSERT_GE(t.steps[static_cast<std::size_t>(j - 1)], kStep * (j - kSlack))
            << "step " << j << " of 2000 came too early";
    }
}

}  // namespace
