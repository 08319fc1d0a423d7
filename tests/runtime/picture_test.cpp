// Decoding pictures into one shared block: sizes, pixels, order, lifetime and failures.
#include "picture/picture.h"

#include <gtest/gtest.h>

#include "support/jpeg.h"
#include "support/thrown.h"

namespace {

// A JPEG file of a w x h picture in a pattern of its own.
std::vector<std::uint8_t> jpeg(int w, int h, int seed) {
    // One byte per colour channel, three per pixel. Each byte is i * 7 + seed * 31 cut to 8 bits,
    // so seed 1 starts 31, 38, 45 and another seed shifts the whole pattern.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 7 + seed * 31);
    return support::writeJpeg(rgb, w, h, {.quality = 90});
}

TEST(DecodeJpegs, GivesEachPictureItsSizeAndPixelsInOrder) {
    // Two 600 x 700 pictures that differ only in seed, plus odd sizes down to 1 x 1. A mix-up in
    // order or size shows up as a mismatch at that index.
    const std::vector<std::vector<std::uint8_t>> files = {jpeg(600, 700, 1), jpeg(1, 1, 2),
                                                          jpeg(17, 5, 3), jpeg(600, 700, 4)};
    // Each span views a file in `files`, which outlives the decode call.
    const std::vector<std::span<const std::uint8_t>> spans(files.begin(), files.end());
    const auto pictures = rt::decodeJpegs(spans);
    ASSERT_EQ(pictures.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        // Qt's own decoder gives the same pixels.
        const QImage expected = QImage::fromData(files[i].data(), static_cast<int>(files[i].size()))
                                    .convertToFormat(QImage::Format_RGB32);
        // The files are lossy at quality 90, so the pixels are compared against Qt's decoding of
        // the same file, not against `rgb`.
        EXPECT_EQ(pictures[i]->image(), expected);
    }
}

TEST(DecodeJpegs, APictureOutlivesTheOthers) {
    const auto a = jpeg(64, 64, 5), b = jpeg(64, 64, 6);
    rt::DecodedPictureRef kept;
    {
        auto pictures = rt::decodeJpegs({a, b});
        // Copies the reference to the second picture before the vector holding both pictures goes
        // away at the end of the block.
        kept = pictures[1];
    }
    // The kept picture must still read the same pixels as a fresh decode of `b` on its own.
    EXPECT_EQ(kept->image(), rt::decodeJpeg(b)->image());
}

TEST(DecodeJpegs, NamesTheFailedFile) {
    const auto good = jpeg(8, 8, 7);
    auto truncated = good;
    // Keeps the first half, so the file loses its end.
    truncated.resize(truncated.size() / 2);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bad;
    } cases[] = {{"empty", {}}, {"not a JPEG", {1, 2, 3, 4}}, {"cut short", truncated}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto e = support::thrown<rt::PictureError>([&] {
            // The bad file sits between two good ones, so the error must name index 1, not the
            // first or the last file.
            rt::decodeJpegs({good, c.bad, good});
        });
        EXPECT_TRUE(e) << "no error";
        // Guards the dereference for the case where nothing was thrown.
        if (e) {
            EXPECT_EQ(e->index(), 1u);
        }
    }
}

}  // namespace
