// The hand-built fixture against the reader and the writer, field by field.
#include "support/fixture_blob.h"

#include <gtest/gtest.h>

#include <bit>

#include "description_reader.h"
#include "description_writer.h"

namespace {

using namespace rt::desc;
using support::fixtureBlob;
using support::fixtureDescription;

TEST(DescriptionFixture, ReaderGivesEveryFieldAndTheNesting) {
    const Description read = readDescription(fixtureBlob().bytes);
    const Description expected = fixtureDescription();
    EXPECT_EQ(read.descriptionId, expected.descriptionId);
    EXPECT_EQ(read.interfaceId, expected.interfaceId);
    EXPECT_EQ(read.classId, expected.classId);
    // The window holds two controls and only the first of them nests one; checking the shape
    // before the whole comparison makes a failure say which level went wrong.
    ASSERT_EQ(read.form.children.size(), 2u);
    EXPECT_EQ(read.form.children[0].name, "Picture1");
    ASSERT_EQ(read.form.children[0].children.size(), 1u);
    EXPECT_EQ(read.form.children[0].children[0].name, "Image1");
    EXPECT_EQ(read.form.children[1].name, "Text1");
    EXPECT_TRUE(read == expected);
}

TEST(DescriptionFixture, PicturesAreCopiesOrViewsIntoTheReadBytes) {
    const auto& blob = fixtureBlob().bytes;
    const auto pictureOf = [](const Description& d) {
        return d.form.children[0].children[0].get<PictureData>(0x02);
    };
    const Description copied = readDescription(blob);
    // PictureFiles::Viewed leaves the picture bytes as a view into `blob` instead of copying them
    // into `file`; the two readings still compare equal and write back the same bytes, so neither
    // depends on which member holds the data.
    const Description viewed = readDescription(blob, PictureFiles::Viewed);
    EXPECT_TRUE(pictureOf(copied)->view.empty());
    ASSERT_FALSE(pictureOf(viewed)->view.empty());
    EXPECT_TRUE(pictureOf(viewed)->file.empty());
    EXPECT_GE(pictureOf(viewed)->view.data(), blob.data());  // no copy: the blob's own bytes
    EXPECT_LT(pictureOf(viewed)->view.data(), blob.data() + blob.size());
    EXPECT_TRUE(copied == viewed);
    EXPECT_EQ(writeDescription(viewed), blob);
}

TEST(DescriptionFixture, WriterGivesTheSameBytes) {
    EXPECT_EQ(writeDescription(fixtureDescription()), fixtureBlob().bytes);
}

TEST(DescriptionFixture, PropertiesAreFoundByCodeAndType) {
    const Control text = readDescription(fixtureBlob().bytes).form.children[1];
    ASSERT_NE(text.get<std::string>(0x0B), nullptr);
    EXPECT_EQ(*text.get<std::string>(0x0B), "Ratio");
    // get<T> yields null when the record stored under the code has another type, not only when no
    // record has that code.
    EXPECT_EQ(text.get<std::uint8_t>(0x0B), nullptr);  // a text is not a byte
    EXPECT_EQ(text.find(0x02), nullptr);               // no first colour stored
    ASSERT_NE(text.get<Font>(0x2E), nullptr);
    EXPECT_EQ(text.get<Font>(0x2E)->size, 142500u);
}

TEST(DescriptionFixture, SignedAndFloatingFieldsKeepTheirBits) {
    const Description d = readDescription(fixtureBlob().bytes);
    const Control& picture = d.form.children[0];
    // A negative top shows that the 16-bit field is read as signed.
    EXPECT_EQ(picture.children[0].get<Rect16>(0x03)->top, -120);
    const UserScale* scale = picture.get<UserScale>(0x1A);
    ASSERT_NE(scale, nullptr);
    // The width is compared by its bit pattern so any rounding in reading or storing it would
    // show; the height, 29 and 27/32, is exact in a float and can be compared directly.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(scale->width), 0x416E1FA7u);
    EXPECT_EQ(scale->height, 29.84375f);
}

}  // namespace
