#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What one image of a Windows .ico file says about itself.
struct IcoImage {
    int width = 0;         // pixels
    int height = 0;        // pixels
    int bitsPerPixel = 0;  // colour bitmap depth, directory and BMP header agreeing
    int colours = 0;       // palette entries
    auto operator<=>(const IcoImage&) const = default;
};

struct IcoDirectory {
    std::vector<IcoImage> images;
    std::string error;  // empty when the file is well formed; else what is wrong and where
};

// Reads the icon directory of `file` and the BMP header of every image it
// lists, checking that each image is a palette BMP with an AND mask whose
// header, size and place in the file agree with its directory entry.
// Borrows `file` for the call only.
IcoDirectory readIcoDirectory(std::span<const std::uint8_t> file);
