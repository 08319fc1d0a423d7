// Runs of the player for the soak: the scripted runtime as the model of the rules, and the real
// Qt runtime, both fed the same random input one batch per pending-event pass, with the delay
// count set back to 0 after each pass so that a pass takes no longer than its own work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace reliability {

// The entry that the rules show at each pending-event pass, from the first pass of the loading
// phase on (the model's answer).
std::vector<std::int8_t> modelEntries(std::uint64_t seed, std::size_t passes);

struct RealRun {
    std::size_t passes = 0;          // pending-event passes made
    std::string fault;               // first difference from the model, or the error; empty if none
    std::size_t rssAfterWarmUp = 0;  // resident bytes
    std::size_t rssAtEnd = 0;
    std::size_t rssHighest = 0;  // after warm-up
    double seconds = 0;
};

// Runs Form1 on the Qt runtime built from `description` (offscreen) for as many passes as
// `expected` holds, checking at each pass that Picture1 shows the expected entry and Text2 its
// ratio text. Needs a QApplication.
RealRun realRun(std::span<const std::uint8_t> description, std::uint64_t seed,
                std::span<const std::int8_t> expected, std::size_t warmUpPasses);

// Resident memory of this process, in bytes.
std::size_t residentBytes();

}  // namespace reliability
