// The window description the in-process reliability tests run: Form1's own layout, with small
// stand-in frames so that a run starts in milliseconds.
#pragma once

#include <cstdint>
#include <vector>

#include "description_writer.h"
#include "form1_layout.h"
#include "test_frames.h"

namespace reliability {

inline std::vector<std::uint8_t> smallFramesBlob() {
    return rt::desc::writeDescription(viewer::form1Layout(testing_frames::frameLoader()));
}

}  // namespace reliability
