// A what-if for start-up: the 36 frames decoded in parallel into one block of fresh memory,
// with or without transparent huge pages, to weigh against the program's one allocation per
// picture (where every 4 KiB page of a picture costs a page fault on its first write).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "serial_decode.h"

namespace bench {

// Pictures of one size side by side in one block, 32-bit BGRX, 4 bytes a pixel.
struct PictureBlock {
    explicit PictureBlock(std::size_t bytes) : memory(bytes) {}
    FreshBuffer memory;
    unsigned char* first = nullptr;  // the first picture, on a 2 MiB boundary
    int width = 0, height = 0;
    std::size_t pictureBytes() const { return std::size_t{4} * width * height; }
    unsigned char* picture(std::size_t i) const { return first + i * pictureBytes(); }
};

// Decodes every file, on all cores, into one fresh block; `hugePages` asks the kernel for
// 2 MiB pages. std::runtime_error if a file does not decode or differs in size from the first.
std::shared_ptr<PictureBlock> decodeIntoOneBlock(
    const std::vector<std::span<const std::uint8_t>>& files, bool hugePages);

}  // namespace bench
