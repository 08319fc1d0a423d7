// The .ico file: exactly the three classic pictures, each a palette BMP with
// an AND mask, and a reader that refuses the broken files it is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ico_directory.h"
#include "icon_files.h"
#include "support/bytes.h"
#include "support/case_name.h"

namespace {

using support::Bytes;
using support::le32;
using support::setLe16;
using support::setLe32;

// 32x32 in 2 colours, 32x32 in 16 colours, 16x16 in 16 colours.
const std::vector<IcoImage> kThreePictures = {
    {.width = 16, .height = 16, .bitsPerPixel = 4, .colours = 16},
    {.width = 32, .height = 32, .bitsPerPixel = 1, .colours = 2},
    {.width = 32, .height = 32, .bitsPerPixel = 4, .colours = 16},
};

// Each test checks that these bytes are not empty before using them.
Bytes committedIco() { return support::readFile(iconSourceFile("bolvinet-vcr.ico")); }

// IcoImage's defaulted ordering compares width, then height, depth and colours, so sorting removes
// the directory's order; kThreePictures is already in that order.
std::vector<IcoImage> sorted(std::vector<IcoImage> images) {
    std::ranges::sort(images);
    return images;
}

// Where directory entry i and the BMP header of image i start.
std::size_t entryAt(std::size_t i) { return 6 + 16 * i; }
// Reads the image offset at entry byte 12, the same field readEntry reads.
std::size_t bmpAt(const Bytes& b, std::size_t i) { return le32(b, entryAt(i) + 12); }

TEST(IconFile, HoldsExactlyTheThreeClassicPictures) {
    const Bytes ico = committedIco();
    ASSERT_FALSE(ico.empty());
    const IcoDirectory directory = readIcoDirectory(ico);
    ASSERT_EQ(directory.error, "");
    EXPECT_EQ(sorted(directory.images), kThreePictures);
}

// With the count lowered, the third image's bytes are simply not listed, so the file still reads
// cleanly; only the list of pictures tells it apart from the icon.
TEST(IconFile, TwoPicturesAreNotTheIcon) {
    Bytes ico = committedIco();
    ASSERT_FALSE(ico.empty());
    setLe16(ico, 4, 2);  // the directory now lists only the first two images
    const IcoDirectory directory = readIcoDirectory(ico);
    ASSERT_EQ(directory.error, "");
    EXPECT_NE(sorted(directory.images), kThreePictures);
}

// One way to break the committed file, and a piece of the refusal message that it must produce.
struct BrokenIco {
    const char* name;
    std::function<void(Bytes&)> breakIt;
    const char* error;  // part of the reader's message
};

class BrokenIcoFile : public testing::TestWithParam<BrokenIco> {};

// Each case starts from the committed file and changes one thing. A refusal must carry the
// expected message and must give no images, which readIcoDirectory ensures by returning an empty
// list with each error.
TEST_P(BrokenIcoFile, IsRefused) {
    Bytes ico = committedIco();
    ASSERT_FALSE(ico.empty());
    GetParam().breakIt(ico);
    const IcoDirectory directory = readIcoDirectory(ico);
    EXPECT_NE(directory.error.find(GetParam().error), std::string::npos)
        << "error: " << directory.error;
    EXPECT_TRUE(directory.images.empty());
}

// Examples: cutting the file to entryAt(2) + 8 = 46 bytes leaves it short of the 54 that three
// entries need. Moving image 1 to 8 bytes past image 0's start puts it inside image 0. Setting 32
// as a header height where 64 is stored leaves it not doubled.
INSTANTIATE_TEST_SUITE_P(
    IconFile, BrokenIcoFile,
    testing::Values(
        BrokenIco{"too_short", [](Bytes& b) { b.resize(4); }, "shorter than"},
        BrokenIco{"a_cursor", [](Bytes& b) { setLe16(b, 2, 2); }, "not an icon"},
        BrokenIco{"directory_cut_short", [](Bytes& b) { b.resize(entryAt(2) + 8); }, "cut short"},
        BrokenIco{"image_past_the_end", [](Bytes& b) { b.resize(b.size() - 1); }, "past the end"},
        BrokenIco{"images_overlap", [](Bytes& b) { setLe32(b, entryAt(1) + 12, bmpAt(b, 0) + 8); },
                  "overlaps"},
        BrokenIco{
            "png_inside",
            [](Bytes& b) { std::ranges::copy(std::string("\x89PNG"), b.begin() + bmpAt(b, 2)); },
            "PNG data"},
        BrokenIco{"header_height_not_doubled", [](Bytes& b) { setLe32(b, bmpAt(b, 1) + 8, 32); },
                  "twice"},
        BrokenIco{"depths_disagree", [](Bytes& b) { setLe16(b, entryAt(0) + 6, 4); },
                  "depth differs"},
        BrokenIco{"compressed", [](Bytes& b) { setLe32(b, bmpAt(b, 1) + 16, 2); }, "compressed"},
        BrokenIco{"colours_disagree", [](Bytes& b) { b[entryAt(1) + 2] = 8; }, "palette size"},
        BrokenIco{"mask_left_out",
                  [](Bytes& b) {
                      // The pictures test shows image 2 as the 16x16 one, whose mask is 4 bytes
                      // per row times 16 rows = 64.
                      const std::size_t at = entryAt(2) + 8;  // the last image's byte count
                      setLe32(b, at, le32(b, at) - 64);
                      // Cutting the file by the same 64 bytes keeps the places in agreement, so
                      // the refusal comes from the size check.
                      b.resize(b.size() - 64);
                  },
                  "is not header, palette, bitmap and mask"}),
    support::caseName);

}  // namespace
