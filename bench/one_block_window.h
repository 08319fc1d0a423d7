// A what-if of the program's loading of its window (forms/window_model.h), the same in all
// but where the pictures live: all in one block of memory on huge pages (arena_decode.h).
// The start-up probe runs it on request to measure what the change would save.
#pragma once

#include <cstdint>
#include <span>

#include "forms/window_model.h"

namespace bench {

// As rt::loadWindow; StartupError if the description or a picture is bad.
rt::LoadedWindow loadWindowInOneBlock(std::span<const std::uint8_t> description);

}  // namespace bench
