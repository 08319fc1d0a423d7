#include "form1_description.h"

#include <cstddef>

// Defined by the assembler file that takes in the packed blob.
extern "C" const std::uint8_t vcr_form1_description_bytes[];
extern "C" const std::uint64_t vcr_form1_description_size;

namespace viewer {

std::span<const std::uint8_t> form1Description() {
    return {vcr_form1_description_bytes, static_cast<std::size_t>(vcr_form1_description_size)};
}

}  // namespace viewer
