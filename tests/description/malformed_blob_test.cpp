// Malformed descriptions are refused with a DescriptionError that says where and what; nothing
// else escapes the reader, whatever the bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "description_reader.h"
#include "every_cut.h"
#include "support/bytes.h"
#include "support/case_name.h"
#include "support/fixture_blob.h"
#include "support/thrown.h"

namespace {

using namespace rt::desc;
using support::Bytes;
using support::Fixture;
using support::fixtureBlob;
using support::setLe16;
using support::setLe32;

struct MalformedCase {
    const char* name;
    // Spoils a copy of the fixture; returns the offset the error must name.
    std::function<std::size_t(Bytes&, const Fixture&)> spoil;
    const char* control;  // the control the error must name ("" outside a named block)
    const char* words;    // in the error message
};

// Each case changes one field of the fixture.
const MalformedCase kMalformed[] = {
    // Header.
    {"FirstByte",
     [](Bytes& b, const Fixture&) {
         b[0] = 0xFE;
         return 0u;
     },
     "", "first byte"},
    {"SecondByte",
     [](Bytes& b, const Fixture&) {
         b[1] = 0xCD;
         return 1u;
     },
     "", "second byte"},
    {"HeaderLength",
     [](Bytes& b, const Fixture&) {
         b[2] = 48;
         return 2u;
     },
     "", "header length"},
    {"ReservedByteNotZero",
     [](Bytes& b, const Fixture& f) {
         b[f.reserved + 7] = 1;
         return f.reserved + 7;
     },
     "", "reserved byte"},
    {"TotalSizeTooLarge",
     [](Bytes& b, const Fixture& f) {
         // The fixture's total size is 202; one more or one less than the bytes present is caught
         // at the size field itself.
         setLe32(b, f.totalSize, 203);
         return f.totalSize;
     },
     "", "total size is 203"},
    {"TotalSizeTooSmall",
     [](Bytes& b, const Fixture& f) {
         setLe32(b, f.totalSize, 201);
         return f.totalSize;
     },
     "", "total size is 201"},
    {"TrailingByteBeyondTheTotalSize",
     [](Bytes& b, const Fixture& f) {
         // An extra byte with the size unchanged is named at the size field, whose 202 no longer
         // matches the 203 bytes from there on.
         b.push_back(0);
         return f.totalSize;
     },
     "", "total size is 202"},
    {"TrailingByteWithinTheTotalSize",
     [](Bytes& b, const Fixture& f) {
         b.push_back(0);
         // Mending the size to cover the extra byte moves the error to the first byte after the
         // end mark.
         setLe32(b, f.totalSize, 203);
         return f.endMark + 1;
     },
     "", "1 byte after the end mark"},
    {"CountTooSmall",
     [](Bytes& b, const Fixture& f) {
         // The fixture has three controls besides the window; a count of 2 is caught at the link
         // before the third, Text1, and a count of 4 only at the end mark.
         b[f.count] = 2;
         return f.linkBeforeText;
     },
     "", "beyond the header's count of 2"},
    {"CountTooLarge",
     [](Bytes& b, const Fixture& f) {
         b[f.count] = 4;
         return f.endMark;
     },
     "", "the header counts 4 controls, but 3"},
    // Block sizes.
    {"BlockSizeTooLarge",
     [](Bytes& b, const Fixture& f) {
         // A size of 47 is caught where the window's block really closes, and one of 45 where
         // those 45 bytes run out before the block's last field.
         setLe32(b, f.formBlock, 47);
         return f.formBlock + 46;
     },
     "Form1", "the block closes here, but its size 47"},
    {"BlockSizeTooSmall",
     [](Bytes& b, const Fixture& f) {
         setLe32(b, f.formBlock, 45);
         return f.formBlock + 45;
     },
     "Form1", "only 0 left in the block"},
    {"BlockSizePastTheEnd",
     [](Bytes& b, const Fixture& f) {
         // A size that runs past the end, or is smaller than its own 4-byte field, is refused at
         // the size field before the head is read, so no control is named.
         setLe32(b, f.imageBlock, 0xFFFFFF00);
         return f.imageBlock;
     },
     "", "block size 4294967040 does not fit"},
    {"BlockSizeSmallerThanItsField",
     [](Bytes& b, const Fixture& f) {
         setLe32(b, f.imageBlock, 3);
         return f.imageBlock;
     },
     "", "block size 3 does not fit"},
    // Link bytes.
    {"UnknownLinkByte",
     [](Bytes& b, const Fixture& f) {
         // 0x05 is no link value at all.
         b[f.linkAfterForm] = 0x05;
         return f.linkAfterForm;
     },
     "", "link byte 0x05"},
    {"NextChildWithNoParent",
     [](Bytes& b, const Fixture& f) {
         // Right after the window no parent is open, so 0x03 cannot stand there.
         b[f.linkAfterForm] = 0x03;
         return f.linkAfterForm;
     },
     "", "link 0x03 with no parent open"},
    {"FirstChildNotAfterABlock",
     [](Bytes& b, const Fixture& f) {
         // This link follows the 0x02 that closes Picture1, not a block, so 0x01 cannot stand
         // there.
         b[f.linkBeforeText] = 0x01;
         return f.linkBeforeText;
     },
     "", "link 0x01 must follow a block"},
    {"EndWithChildrenOpen",
     [](Bytes& b, const Fixture& f) {
         // Ending the description in place of closing Picture1 leaves its children open.
         b[f.closePicture] = 0x04;
         return f.closePicture;
     },
     "", "children of 'Picture1' are still open"},
    {"ParentEndsWithNoParent",
     [](Bytes& b, const Fixture& f) {
         // With everything already closed, one more 0x02 has nothing to close.
         b[f.endMark] = 0x02;
         return f.endMark;
     },
     "", "link 0x02 with no parent open"},
    // Block heads.
    {"NameNotClosed",
     [](Bytes& b, const Fixture& f) {
         // The byte right after the window's name must end the name.
         b[f.formName + 7] = 'x';
         return f.formName + 7;
     },
     "", "end of name is 0x78"},
    {"IndexNotItsPlace",
     [](Bytes& b, const Fixture& f) {
         // Image1 is the block at place 2, so its index must be 2; head errors before the class is
         // read name no control.
         b[f.imageIndex] = 3;
         return f.imageIndex;
     },
     "", "control index is 3, but the block's place gives 2"},
    {"UnknownClass",
     [](Bytes& b, const Fixture& f) {
         // From the class on, the block's name has been read and the error gives it.
         b[f.imageClass] = 5;
         return f.imageClass;
     },
     "Image1", "class 5 cannot stand here"},
    {"WindowClassForAControl",
     [](Bytes& b, const Fixture& f) {
         b[f.textClass] = 13;
         return f.textClass;
     },
     "Text1", "class 13 cannot stand here"},
    {"ControlClassForTheWindow",
     [](Bytes& b, const Fixture& f) {
         b[f.formClass] = 0;
         return f.formClass;
     },
     "Form1", "class 0 cannot stand here"},
    // Property records.
    {"UnknownPropertyCode",
     [](Bytes& b, const Fixture& f) {
         // 0x02 is a code the text fields carry but the Form class does not know.
         b[f.captionCode] = 0x02;
         return f.captionCode;
     },
     "Form1", "unknown property code 0x02 for class Form"},
    {"CodeOfAnotherClass",
     [](Bytes& b, const Fixture& f) {
         // 0x05 is a code Picture1 carries, unknown to the Image class.
         b[f.hiddenCode] = 0x05;
         return f.hiddenCode;
     },
     "Image1", "unknown property code 0x05 for class Image"},
    {"TextLengthPastTheBlock",
     [](Bytes& b, const Fixture& f) {
         // The error names the first byte of the text, right after its 2-byte length.
         setLe16(b, f.captionLength, 0xFFFF);
         return f.captionLength + 2;
     },
     "Form1", "needs 65535 bytes"},
    {"TextNotClosed",
     [](Bytes& b, const Fixture& f) {
         b[f.captionEnd] = '!';
         return f.captionEnd;
     },
     "Form1", "end of text is 0x21"},
    {"ColourWithHighByte",
     [](Bytes& b, const Fixture& f) {
         // `colour` is the record's code; its 4-byte value starts one byte on, its highest byte is
         // the fourth of them, and the error names the value's first byte.
         b[f.colour + 4] = 1;
         return f.colour + 1;
     },
     "Text1", "highest byte"},
    {"FontNamePastTheBlock",
     [](Bytes& b, const Fixture& f) {
         b[f.fontNameLength] = 200;
         // The font name's length is a single byte; the error names the name's first byte.
         return f.fontNameLength + 1;
     },
     "Text1", "needs 200 bytes"},
    // Picture records.
    {"PictureLengthNotFileLengthPlus8",
     [](Bytes& b, const Fixture& f) {
         // The fixture's picture file is 4 bytes in a record of length 12; whichever field is
         // changed, the mismatch is named at the file length, the later of the two.
         setLe32(b, f.pictureLength, 13);
         return f.pictureFileLength;
     },
     "Image1", "picture file length 4 is not the record length 13 less 8"},
    {"PictureFileLengthNotLengthLess8",
     [](Bytes& b, const Fixture& f) {
         setLe32(b, f.pictureFileLength, 5);
         return f.pictureFileLength;
     },
     "Image1", "picture file length 5 is not the record length 12 less 8"},
    {"PictureLengthPastTheBlock",
     [](Bytes& b, const Fixture& f) {
         // A record length past the block is named at the first byte after the length field.
         setLe32(b, f.pictureLength, 1000);
         return f.pictureLength + 4;
     },
     "Image1", "picture record needs 1000 bytes"},
    {"PictureLengthShorterThanItsHead",
     [](Bytes& b, const Fixture& f) {
         // A length of 7 cannot hold the 4-byte tag and the 4-byte file length.
         setLe32(b, f.pictureLength, 7);
         return f.pictureLength;
     },
     "Image1", "too short"},
    {"PictureTag",
     [](Bytes& b, const Fixture& f) {
         b[f.pictureTag] = 'L';
         return f.pictureTag;
     },
     "Image1", "picture tag"},
};

class MalformedDescription : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDescription, IsRefusedSayingWhereAndWhat) {
    const Fixture fixture = fixtureBlob();
    Bytes bytes = fixture.bytes;
    const std::size_t where = GetParam().spoil(bytes, fixture);
    const auto e = support::thrown<DescriptionError>([&] { readDescription(bytes); });
    ASSERT_TRUE(e) << "read without complaint";
    const std::string what = e->what();
    EXPECT_EQ(e->offset(), where) << what;
    EXPECT_EQ(e->control(), GetParam().control) << what;
    EXPECT_NE(what.find(GetParam().words), std::string::npos) << what;
    // Besides the offset field, the message itself must carry "byte N" with the same offset.
    EXPECT_NE(what.find("byte " + std::to_string(where)), std::string::npos) << what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedDescription, testing::ValuesIn(kMalformed),
                         support::caseName);

TEST(TruncatedDescription, EveryLengthOfTheFixtureIsRefused) {
    expectEveryCutRefused(fixtureBlob().bytes);
}

// Any byte of the fixture changed to any of a few telling values: read, or refused cleanly.
TEST(SpoiledDescription, EverySingleByteChangeIsReadOrRefusedCleanly) {
    const Bytes whole = fixtureBlob().bytes;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Thirteen values a byte: link and class values, extremes, and the neighbours of the
        // byte's own value, where 0xFF + 1 wraps to 0x00 and 0x00 − 1 to 0xFF when cast.
        for (int value : {0x00, 0x01, 0x02, 0x03, 0x04, 0x0D, 0x18, 0x7F, 0x80, 0xFE, 0xFF,
                          whole[at] + 1, whole[at] - 1}) {
            Bytes spoiled = whole;
            spoiled[at] = static_cast<std::uint8_t>(value);
            try {
                readDescription(spoiled);
            } catch (const DescriptionError&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "byte " << at << " = " << value << ": " << e.what();
            }
        }
    }
}

}  // namespace
