/*
 * Builds small, distinct JPEG frames from computed RGB patterns and hands them out through a
 * caching loader, as files, or inside Form1's written description.
 */
#include "support/test_frames.h"

#include <map>
#include <memory>
#include <string>

#include "description_writer.h"
#include "support/bytes.h"
#include "support/jpeg.h"

namespace testing_frames {

std::vector<std::uint8_t> makeFrame(int k) {
    // Sizes and patterns vary with k so that every frame has its own bytes and length.
    const int width = 16 + k, height = 8 + (k % 5) * 4;
    // Three bytes per pixel, matching writeJpeg's default RGB format.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    for (int i = 0; i < width * height; ++i) {
        // For k = 1 the frame is 17 by 12 pixels: red cycles with the pixel number, green is
        // constant for the frame and blue steps once per row.
        rgb[3 * i] = static_cast<unsigned char>(i * k);
        rgb[3 * i + 1] = static_cast<unsigned char>(k * 7);
        rgb[3 * i + 2] = static_cast<unsigned char>(i / width * 9);
    }
    return support::writeJpeg(rgb, width, height, {.quality = 80});
}

viewer::FrameLoader frameLoader() {
    // Shared map, so every copy of the loader reuses the frames already made.
    auto made = std::make_shared<std::map<int, std::vector<std::uint8_t>>>();
    return [made](int k) {
        // try_emplace adds an empty entry only for a new k; `fresh` says it still has to be
        // filled.
        auto [it, fresh] = made->try_emplace(k);
        if (fresh) it->second = makeFrame(k);
        return it->second;
    };
}

void writeFrames(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (int k = 1; k <= viewer::kFrameCount; ++k)
        support::writeFile(dir / ("Image" + std::to_string(k) + ".jpg"), makeFrame(k));
}

std::vector<std::uint8_t> form1Blob(const viewer::FrameLoader& frames) {
    return rt::desc::writeDescription(viewer::form1Layout(frames));
}

}  // namespace testing_frames
