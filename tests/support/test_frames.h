// Small stand-in frames for the tests: distinct JPEG files made with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "form1_layout.h"

namespace testing_frames {

// A small JPEG picture for frame k (1 to 36), different for each k.
std::vector<std::uint8_t> makeFrame(int k);

// A loader giving makeFrame(k), made once per k.
viewer::FrameLoader frameLoader();

// Writes Image1.jpg to Image36.jpg into `dir` (created if needed).
void writeFrames(const std::filesystem::path& dir);

// Form1's window description with the given frames, by default small ones: a whole run
// starts from it in milliseconds.
std::vector<std::uint8_t> form1Blob(const viewer::FrameLoader& frames = frameLoader());

}  // namespace testing_frames
