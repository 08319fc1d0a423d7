// The soak: a long run of loop passes at a delay count of 0 with random input between them, in
// the Qt runtime on the offscreen platform. Every pass must show the entry the rules give (the
// scripted model, fed the same input), no error may end the run, and resident memory must not
// grow once warmed up. VCR_SOAK_PASSES sets the number of loop passes (CI runs a short soak;
// the README gives the command for a million), VCR_SOAK_SEED the input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "player_runs.h"
#include "support/form1_passes.h"
#include "support/test_frames.h"

namespace {

using namespace reliability;

constexpr std::size_t kMaxGrowthBytes = 1 << 20;

std::size_t fromEnvironment(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtoull(text, nullptr, 10) : fallback;
}

// AddressSanitizer keeps freed memory in quarantine, so resident memory grows under it anyway;
// its leak check at exit stands in for the bound there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

TEST(Soak, LoopPassesWithRandomInputShowWhatTheRulesGiveAndKeepTheirMemory) {
    const std::size_t loopPasses = fromEnvironment("VCR_SOAK_PASSES", 20000);
    const std::uint64_t seed = fromEnvironment("VCR_SOAK_SEED", 1);
    const std::size_t passes = support::kLoadingPasses + loopPasses;
    const auto expected = modelEntries(seed, passes);
    ASSERT_EQ(expected.size(), passes);

    const RealRun run = realRun(testing_frames::form1Blob(), seed, expected, passes / 10);
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.passes, passes);
    const auto growth =
        static_cast<long long>(run.rssAtEnd) - static_cast<long long>(run.rssAfterWarmUp);
    std::cout << "soak: " << loopPasses << " loop passes (seed " << seed << ") in " << run.seconds
              << " s; resident memory after warm-up " << run.rssAfterWarmUp / 1024
              << " KiB, at the end " << run.rssAtEnd / 1024 << " KiB (growth " << growth / 1024
              << " KiB, highest " << run.rssHighest / 1024 << " KiB)" << std::endl;
    if (kMemoryMeasured) {
        EXPECT_LT(run.rssHighest - run.rssAfterWarmUp, kMaxGrowthBytes);
    }
}

}  // namespace
