// Random input for the player, the same for the same seed: keys in and outside the key table,
// pointer movement over the picture area and beyond it, and clicks; never Escape nor a
// double-click, which end the program.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace reliability {

class RandomInput {
public:
    explicit RandomInput(std::uint64_t seed) : rng_(seed) {}

    rt::InputEvent next();
    // What arrives between two loop passes: 0 to 3 events.
    std::vector<rt::InputEvent> batch();

private:
    std::int16_t otherKey();

    std::mt19937_64 rng_;
};

// "key 43", "move 1.5 2.25", "click", ...: to compare event sequences and to print them.
std::string describe(const rt::InputEvent& e);

}  // namespace reliability
