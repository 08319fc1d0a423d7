// Checks of the frame picture files: a small JPEG marker reader that tells
// whether a file has exactly the properties the 36 frames need, and a check of the
// frames folder's file names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frames_check {

// One marker segment as found in the file.
struct Segment {
    std::uint8_t marker = 0;  // the byte after 0xFF
    std::size_t offset = 0;   // where its 0xFF stands
    std::size_t length = 0;   // the segment's length field (0 for SOI, EOI)
};

// Reads the marker structure of a JPEG file. Returns the segments in file order; on a
// structural fault (no SOI, truncated segment, data after EOI, ...) adds a message to
// `problems` and stops there.
std::vector<Segment> readMarkers(const std::vector<std::uint8_t>& bytes,
                                 std::vector<std::string>& problems);

// Every property of the frame pictures, checked from the markers, and a decode with
// TurboJPEG to 600 x 700. Returns one message per broken property; empty when the
// file is as the frames need it.
std::vector<std::string> checkFrameFile(const std::vector<std::uint8_t>& bytes);

// The folder holds exactly 36 regular files named Image1.jpg .. Image36.jpg and nothing
// else. Returns one message per fault; empty when right.
std::vector<std::string> checkFrameFolderNames(const std::filesystem::path& folder);

}  // namespace frames_check
