// The packed description of Form1 holds together. Its blocks are walked here by their sizes and
// link bytes alone, apart from the reader, and checked against the window's stored form.
#include <gtest/gtest.h>

#include <bit>
#include <numeric>
#include <string>

#include "description_reader.h"
#include "description_writer.h"
#include "every_cut.h"
#include "form1_layout.h"
#include "support/bytes.h"
#include "support/test_frames.h"

namespace {

using namespace rt::desc;
using support::Bytes;
using support::le16;
using support::le32;

struct WalkedBlock {
    std::size_t at = 0;  // offset of the block size field
    std::uint32_t size = 0;
    std::uint8_t link = 0;  // the link byte before it; none for the window
    std::uint8_t index = 0;
    std::string name;
    std::uint8_t cls = 0;
    std::size_t recordsAt = 0;  // first property code
};

struct Walk {
    std::vector<WalkedBlock> blocks;
    Bytes closing;  // the link bytes after the last block
    std::size_t endMark = 0;
};

// Reads the head straight from the bytes: size at `at`, index at `at`+4, name length at `at`+5 and
// the name from `at`+7, one byte after the name skipped, then the class; for "Form1" (length 5)
// the name fills `at`+7 to `at`+11, the class is at `at`+13 and the records start at `at`+14.
WalkedBlock walkBlock(const Bytes& b, std::size_t at) {
    WalkedBlock block;
    block.at = at;
    block.size = le32(b, at);
    block.index = b.at(at + 4);
    const std::size_t nameLength = le16(b, at + 5);
    block.name.assign(b.begin() + static_cast<std::ptrdiff_t>(at + 7),
                      b.begin() + static_cast<std::ptrdiff_t>(at + 7 + nameLength));
    block.cls = b.at(at + 8 + nameLength);
    block.recordsAt = at + 9 + nameLength;
    return block;
}

// Passes over each block by its size, reading only the link bytes between them.
Walk walk(const Bytes& b) {
    Walk w;
    // The window's block has no link byte before it and starts right after the total size field.
    std::size_t at = kFirstBlock;
    w.blocks.push_back(walkBlock(b, at));
    // A block's size counts from the first byte of its size field to its last byte, so adding it
    // lands on the link byte that follows.
    at += w.blocks.back().size;
    // Without a 0x04 the walk stops at the end of the bytes and endMark stays 0, which the
    // end-mark test then fails.
    while (at < b.size()) {
        const std::uint8_t link = b[at++];
        // Only 0x01 and 0x03 are followed by a block head; every other byte is gathered into
        // `closing` wherever it falls, and 0x04 ends the walk as the end mark.
        if (link == 0x01 || link == 0x03) {
            w.blocks.push_back(walkBlock(b, at));
            w.blocks.back().link = link;
            at += w.blocks.back().size;
            continue;
        }
        w.closing.push_back(link);
        if (link == 0x04) {
            w.endMark = at - 1;
            break;
        }
    }
    return w;
}

class Form1Blob : public testing::Test {
protected:
    // The layout and its written bytes are built once for the suite and only read by the tests.
    static void SetUpTestSuite() {
        layout_ = new Description(viewer::form1Layout(testing_frames::frameLoader()));
        blob_ = new Bytes(writeDescription(*layout_));
    }
    static void TearDownTestSuite() {
        delete layout_;
        delete blob_;
    }
    static std::size_t framesSize() {
        std::size_t sum = 0;
        // One frame for each image holder, Image1 to Image36; the blob's size is their sum plus
        // the fixed overhead.
        for (int k = 1; k <= 36; ++k) sum += testing_frames::makeFrame(k).size();
        return sum;
    }
    static const Control& control(const std::string& name) {
        // Throwing keeps a mistyped name from dereferencing null; the test then fails with the
        // name as its message.
        if (const Control* c = findControl(layout_->form, name)) return *c;
        throw std::out_of_range(name);
    }
    static inline Description* layout_ = nullptr;
    static inline Bytes* blob_ = nullptr;
};

TEST_F(Form1Blob, HeaderHasItsFixedBytesAndOurIdentifiers) {
    const Bytes& b = *blob_;
    // Two fixed bytes, the header length 49, a zero and the count 39, which is the number of
    // blocks less the window's.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 5), (Bytes{0xFF, 0xCC, 49, 0, 39}));
    const Bytes formClass(b.begin() + 37, b.begin() + 53);
    EXPECT_EQ(formClass, (Bytes{0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C, 0x00,
                                0xAA, 0x00, 0x60, 0xD3, 0x93}));
    const Bytes descriptionId(b.begin() + 5, b.begin() + 21),
        interfaceId(b.begin() + 21, b.begin() + 37);
    EXPECT_NE(descriptionId, Bytes(16, 0));
    EXPECT_NE(interfaceId, Bytes(16, 0));
    EXPECT_NE(descriptionId, interfaceId);
    EXPECT_EQ(Bytes(b.begin() + 53, b.begin() + 89), Bytes(36, 0));
}

TEST_F(Form1Blob, TotalSizeEndsAtTheFinalEndMark) {
    const Walk w = walk(*blob_);
    // The total size counts from the first byte of its own field to the last byte, so field offset
    // plus value reaches exactly the end.
    EXPECT_EQ(le32(*blob_, 89), blob_->size() - 89);
    EXPECT_EQ(w.endMark, blob_->size() - 1);
    EXPECT_EQ(w.closing, (Bytes{0x02, 0x02, 0x04}));
}

TEST_F(Form1Blob, OverheadBeyondTheFramesIs2023Bytes) {
    // Everything but the frames: header, block heads, records other than pictures, link bytes, and
    // the 13 bytes of each picture record before its frame.
    EXPECT_EQ(blob_->size(), framesSize() + 2023);
}

TEST_F(Form1Blob, BlocksStandInTheirOrderEachClosedWhereItsSizeSays) {
    const Walk w = walk(*blob_);
    // Holders in their stored order: descending, but with 12 and 11 before 13.
    const int holders[] = {36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19,
                           18, 17, 16, 15, 14, 12, 11, 13, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    std::vector<std::string> names = {"Form1", "Picture1", "Text2", "Text1"};
    for (int k : holders) names.push_back("Image" + std::to_string(k));

    ASSERT_EQ(w.blocks.size(), names.size());
    EXPECT_EQ(blob_->at(4), w.blocks.size() - 1);  // the header's count
    for (std::size_t i = 0; i < w.blocks.size(); ++i) {
        const WalkedBlock& block = w.blocks[i];
        SCOPED_TRACE(block.name);
        EXPECT_EQ(block.name, names[i]);
        EXPECT_EQ(block.index, i);
        EXPECT_EQ(blob_->at(block.at + block.size - 1), 0xFF);
        // Class 13 for the window, 0 for Picture1, 2 for the two text fields, 24 for every holder.
        EXPECT_EQ(block.cls, i == 0 ? 13 : i == 1 ? 0 : i < 4 ? 2 : 24);
        // Picture1 and Text2 each come with 0x01 right after the block before them; all later
        // controls come with 0x03.
        EXPECT_EQ(block.link, i == 0 ? 0x00 : i <= 2 ? 0x01 : 0x03);
    }
    EXPECT_EQ(w.blocks[0].size, 171u);
    EXPECT_EQ(w.blocks[1].size, 53u);
}

TEST_F(Form1Blob, EachHolderCarriesItsFrameAsAPictureRecord) {
    for (const WalkedBlock& block : walk(*blob_).blocks) {
        if (block.cls != 24) continue;
        SCOPED_TRACE(block.name);
        const Bytes frame = testing_frames::makeFrame(std::stoi(block.name.substr(5)));
        const std::size_t at = block.recordsAt;  // the picture record comes first
        EXPECT_EQ(blob_->at(at), 0x02);
        // The record length L covers the 4-byte tag and the 4-byte file length besides the frame:
        // a 1000-byte frame gives 1008.
        EXPECT_EQ(le32(*blob_, at + 1), frame.size() + 8);  // L
        EXPECT_EQ(Bytes(blob_->begin() + at + 5, blob_->begin() + at + 9), (Bytes{'l', 't', 0, 0}));
        EXPECT_EQ(le32(*blob_, at + 9), frame.size());
        EXPECT_EQ(Bytes(blob_->begin() + at + 13, blob_->begin() + at + 13 + frame.size()), frame);
    }
}

// Property codes of a control in the order its records are stored.
std::vector<std::uint8_t> codes(const Control& c) {
    std::vector<std::uint8_t> out;
    for (const Property& p : c.properties) out.push_back(p.code);
    return out;
}

// The records each block holds, in their stored order; a setting without a record keeps its
// class's default, so Text2 starts empty and Picture1 shows no picture.
TEST_F(Form1Blob, EachBlockHoldsItsRecordsInOrder) {
    const Description read = readDescription(*blob_);
    EXPECT_EQ(codes(read.form),
              (Bytes{0x01, 0x19, 0x43, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x35, 0x46}));
    const struct {
        const char* name;
        Bytes codes;
    } expected[] = {
        {"Picture1", {0x05, 0x12, 0x1A, 0x43, 0x32}},
        {"Text2", {0x02, 0x03, 0x04, 0x12, 0x24, 0x2E, 0x30}},
        {"Text1", {0x02, 0x03, 0x04, 0x0B, 0x12, 0x2D, 0x2E, 0x30}},
        {"Image36", {0x02, 0x03, 0x08}},
        {"Image11", {0x02, 0x03, 0x08}},
        {"Image10", {0x02, 0x03, 0x07, 0x08, 0x0C}},
        {"Image3", {0x02, 0x03, 0x07, 0x08, 0x0C}},
        {"Image2", {0x02, 0x03, 0x07, 0x08, 0x0C, 0x18}},
        {"Image1", {0x02, 0x03, 0x07, 0x08, 0x0C, 0x18}},
    };
    // These come from the built layout, while the window's codes above come from a fresh read; the
    // round-trip test ties the two together.
    for (const auto& [name, want] : expected) EXPECT_EQ(codes(control(name)), want) << name;
}

TEST_F(Form1Blob, SettingsTheWindowDependsOn) {
    const Control& form = layout_->form;
    const std::string caption = *form.get<std::string>(code::form::Caption);
    EXPECT_EQ(caption.size(), 106u);
    EXPECT_EQ(
        caption,
        "     Bolvinet VCR        Press SpaceBar to change CompressionRatio            Use: , "
        ". / + - *  mouse  ESC");
    EXPECT_EQ(*form.get<Rect32>(code::form::ClientRect), (Rect32{45, 435, 9045, 10395}));
    const UserScale scale = *control("Picture1").get<UserScale>(code::picturebox::Scale);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(scale.width), 0x416E1FA7u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(scale.height), 0x41EEC000u);
    // A negative top that only a signed field keeps, next to a holder starting at 0.
    EXPECT_EQ(control("Image36").get<Rect16>(code::image::Rect)->top, -120);
    EXPECT_EQ(control("Image35").get<Rect16>(code::image::Rect)->top, 0);
    EXPECT_EQ(*control("Text1").get<Font>(code::textbox::Font),
              (Font{1, 161, 0, 700, 142500, "Comic Sans MS"}));
}

TEST_F(Form1Blob, ReadingAndWritingGiveEachOtherBack) {
    const Description read = readDescription(*blob_);
    // Reading the written bytes gives the layout back, and writing that reading gives the same
    // bytes.
    EXPECT_TRUE(read == *layout_);
    EXPECT_EQ(writeDescription(read), *blob_);
}

TEST_F(Form1Blob, CountOtherThan39IsRefused) {
    for (std::uint8_t count : {0, 38, 40, 255}) {
        Bytes spoiled = *blob_;
        spoiled[4] = count;
        EXPECT_THROW(readDescription(spoiled), DescriptionError) << int(count);
    }
}

TEST_F(Form1Blob, EveryCutIsRefused) { expectEveryCutRefused(*blob_); }

TEST(Form1Layout, RefusesAFrameThatIsNoJpegFile) {
    auto loader = [](int k) {
        Bytes frame = testing_frames::makeFrame(k);
        // Dropping the last byte removes the end-of-image marker; building the layout must then
        // throw runtime_error.
        if (k == 17) frame.pop_back();  // no end-of-image marker
        return frame;
    };
    EXPECT_THROW(viewer::form1Layout(loader), std::runtime_error);
}

}  // namespace
