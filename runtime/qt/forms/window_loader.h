// Loading a window from its stored description: read and check the bytes, then decode every
// picture the controls carry, on all cores. Runs before the window exists, so it can overlap
// the start of the toolkit.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "description/form_description.h"
#include "picture/picture.h"

namespace rt {

// A window that cannot be built: one line that says which control and what is wrong.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoadedWindow {
    desc::Description description;  // picture records emptied once decoded
    std::map<std::string, DecodedPictureRef, std::less<>> pictures;  // by control name
};

// StartupError if the description is malformed or a picture cannot be decoded.
LoadedWindow loadWindow(std::span<const std::uint8_t> description);

}  // namespace rt
