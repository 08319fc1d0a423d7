// The 36 frame files as the program stores them: taken from the embedded window description,
// so the benchmarks decode exactly the bytes the program decodes.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

// The JPEG files of the holders Image1 to Image36, in that order.
std::vector<std::vector<std::uint8_t>> storedFrames();

}  // namespace bench
