// The stored window description of Form1, packed at build time and embedded in the program.
#pragma once

#include <cstdint>
#include <span>

namespace viewer {

// The description's bytes, in read-only memory for the program's whole life (nothing to free).
std::span<const std::uint8_t> form1Description();

}  // namespace viewer
