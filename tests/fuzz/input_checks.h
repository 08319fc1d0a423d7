// What must hold for any bytes handed to the runtime's readers, whatever the bytes: shared by the
// libFuzzer targets and the ordinary regression tests, so that a finding stays a test.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fuzzcheck {

// The window description's reader either reads the bytes or refuses them with a
// DescriptionError; what it reads writes back to the very same bytes. Returns what went wrong,
// or an empty string.
std::string checkDescription(std::span<const std::uint8_t> bytes);

// The bytes as a picture file: decodeJpeg gives a picture within the size limit or refuses with
// a PictureError; a window whose two image holders carry these bytes loads with those pictures,
// or stops with a StartupError that names the first holder. Returns what went wrong, or an
// empty string.
std::string checkPicture(std::span<const std::uint8_t> file);

// The bytes as the program's window description: the window is either built, with every
// control painted, or refused with a StartupError; either way no window is left behind once
// the build is over. Needs a QApplication. Returns what went wrong, or an empty string.
std::string checkWindow(std::span<const std::uint8_t> description);

}  // namespace fuzzcheck
