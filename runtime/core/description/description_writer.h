// Writing a window description in its stored byte format.
#pragma once

#include <cstdint>
#include <vector>

#include "description_error.h"
#include "form_description.h"

namespace rt::desc {

// Writes `description` as stored bytes: the header, the window's block, then each control's
// link byte and block, depth first in stored order, and the closing link bytes. Each control's
// index must be its place in that order (the window 0), the window's class Form and every other
// class a control class, and each property code one of its class with the value its layout
// holds. Throws DescriptionError if the description breaks one of these or a length outgrows its
// field. readDescription gives back an equal description.
std::vector<std::uint8_t> writeDescription(const Description& description);

}  // namespace rt::desc
