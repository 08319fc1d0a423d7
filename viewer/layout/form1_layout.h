// The layout source of the program's window, Form1: every control and setting that the stored
// window description holds, with the 36 frame pictures read from their files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "form_description.h"

namespace viewer {

inline constexpr int kFrameCount = 36;  // image holders Image1 to Image36, one frame each

// Gives the bytes of frame k (1 to 36), the JPEG file that image holder Image<k> carries.
using FrameLoader = std::function<std::vector<std::uint8_t>(int k)>;

// A loader that reads `framesDir`/Image<k>.jpg; it throws std::runtime_error if the file cannot
// be read.
FrameLoader frameFileLoader(std::filesystem::path framesDir);

// The whole description of Form1: the window, Picture1 inside it, and Text2, Text1 and the 36
// image holders inside Picture1, in their stored order, each holder with the picture that
// `loadFrame` gives for it. Throws std::runtime_error if a frame is not a JPEG file (from its
// start-of-image to its end-of-image marker).
rt::desc::Description form1Layout(const FrameLoader& loadFrame);

// The image holder numbers in their stored order: 36 down to 14, then 12, 11, 13, then 10
// down to 1.
std::vector<int> imageHolderOrder();

}  // namespace viewer
