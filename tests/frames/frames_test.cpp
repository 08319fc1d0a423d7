// Tests of the 36 frame pictures in frames/ and of the checker that reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frame_file_check.h"
#include "support/bytes.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;
using frames_check::checkFrameFile;
using frames_check::checkFrameFolderNames;
using frames_check::readMarkers;
using support::Bytes;
using support::readFile;

// Both folders come from macros defined at build time, and every test below reads its files
// relative to them.
const fs::path kFrames{VCR_FRAMES_DIR};
const fs::path kFixtures{VCR_FRAMES_FIXTURES_DIR};

// Puts each problem on its own indented line after the stream's other output, so a failed
// expectation lists the checker's messages one per line; an empty list gives an empty string.
std::string join(const std::vector<std::string>& problems) {
    std::string s;
    for (const auto& p : problems) s += "\n  " + p;
    return s;
}

// True when any message contains `what` as a substring, so tests match a fragment such as "not
// 4:2:0" rather than a whole message; always false for an empty list.
bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

// ---------------------------------------------------------------------------------------
// The committed frames
// ---------------------------------------------------------------------------------------
TEST(FramesFolder, HoldsExactly36FilesNamedImage1ToImage36) {
    // The folder names are checked on their own, so a misnamed file shows up here rather than only
    // as an unreadable file in FrameFile.
    const auto problems = checkFrameFolderNames(kFrames);
    EXPECT_TRUE(problems.empty()) << kFrames << join(problems);
}

// The parameter is the frame number, from 1 to 36.
class FrameFile : public ::testing::TestWithParam<int> {};

TEST_P(FrameFile, HasThePropertiesOfTheFramePicturesAndDecodesTo600x700) {
    const fs::path path = kFrames / ("Image" + std::to_string(GetParam()) + ".jpg");
    const Bytes bytes = readFile(path);
    // Asserted rather than expected, so an empty read ends the case before the checker runs on no
    // bytes.
    ASSERT_FALSE(bytes.empty()) << path;
    const auto problems = checkFrameFile(bytes);
    EXPECT_TRUE(problems.empty()) << path << join(problems);
}

// Range is half-open, so (1, 37) yields 1 to 36, and the name generator makes case names like
// Image7.
INSTANTIATE_TEST_SUITE_P(Frames, FrameFile, ::testing::Range(1, 37),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Image" + std::to_string(info.param);
                         });

// Compares whole files byte for byte, so two frames that differ in any byte, even only in a
// header, count as different.
TEST(FramesFolder, EveryPictureIsADifferentPicture) {
    std::vector<Bytes> pictures;
    for (int k = 1; k <= 36; ++k)
        pictures.push_back(readFile(kFrames / ("Image" + std::to_string(k) + ".jpg")));
    // Every unordered pair once: 36 files give 630 comparisons, and a + 1 and b + 1 turn indices
    // back into file numbers.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_TRUE(pictures[a] != pictures[b])
                << "Image" << a + 1 << ".jpg and Image" << b + 1 << ".jpg are the same picture";
}

// ---------------------------------------------------------------------------------------
// The checker refuses a good frame with any one property broken (mutated in memory)
// ---------------------------------------------------------------------------------------
struct Offsets {  // of the 0xFF byte of the first segment of each kind in the good file
    // A kind that does not occur keeps offset 0 from the value-initialised struct.
    std::size_t app0, dqt, sof, dht, sos;
};

struct Breakage {
    const char* name;
    // Mutates a copy of the good file in place, using offsets taken from the unmutated file.
    std::function<void(Bytes&, const Offsets&)> apply;
    const char* expected;  // part of the message the checker must give
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

// Inserts before position `at`, shifting every later byte, so any offset past `at` no longer
// matches the mutated bytes.
void insertAt(Bytes& b, std::size_t at, const Bytes& what) {
    b.insert(b.begin() + std::ptrdiff_t(at), what.begin(), what.end());
}

// Problems from readMarkers are ignored here, because BrokenFrame first asserts that the good file
// has none.
Offsets offsetsOf(const Bytes& good) {
    Offsets o{};
    std::vector<std::string> problems;
    const auto segs = readMarkers(good, problems);
    for (auto it = segs.rbegin(); it != segs.rend();
         ++it) {  // backwards: the first of each kind wins
        switch (it->marker) {
            case 0xE0:
                o.app0 = it->offset;
                break;
            case 0xDB:
                o.dqt = it->offset;
                break;
            case 0xC0:
                o.sof = it->offset;
                break;
            case 0xC4:
                o.dht = it->offset;
                break;
            case 0xDA:
                o.sos = it->offset;
                break;
        }
    }
    return o;
}

// Segment data start: after the marker and the length field.
constexpr std::size_t kData = 4;

// Built once on first call. Offsets below count from the 0xFF of a segment, with data at + kData.
// In APP0, data bytes 0 to 4 are the JFIF identifier, 5 and 6 the version, 7 the units, 8 to 11
// the two densities and 12 and 13 the thumbnail size. In SOF, 0 is precision, 1 to 4 height and
// width, 5 the component count, and from 6 three bytes per component: id, sampling, table.
const std::vector<Breakage>& breakages() {
    static const std::vector<Breakage> list = {
        {"JfifVersion102", [](Bytes& b, const Offsets& o) { b[o.app0 + kData + 6] = 2; },
         "JFIF version 1.2"},
        {"DensityOf72Dpi",
         [](Bytes& b, const Offsets& o) {
             // Only the low bytes of the two densities are written, so the result is 72 x 72 only
             // when the high bytes are zero.
             b[o.app0 + kData + 9] = 72;
             b[o.app0 + kData + 11] = 72;
         },
         "density 72 x 72"},
        {"DensityWithoutUnits", [](Bytes& b, const Offsets& o) { b[o.app0 + kData + 7] = 0; },
         "in units 0"},
        {"Thumbnail",
         [](Bytes& b, const Offsets& o) {
             // Sets the low byte of the length to 19, the 16 of a plain APP0 plus 3 thumbnail
             // bytes; the zeros go in at + 2 + 16, the old end of the segment.
             b[o.app0 + 3] = 16 + 3;  // a 1 x 1 thumbnail of 3 bytes
             b[o.app0 + kData + 12] = 1;
             b[o.app0 + kData + 13] = 1;
             insertAt(b, o.app0 + 2 + 16, {0, 0, 0});
         },
         "thumbnail"},
        {"CommentSegment",
         [](Bytes& b, const Offsets& o) {
             // Length 5 counts the two length bytes and "abc"; inserting it before the first DQT
             // puts it among the header segments.
             insertAt(b, o.dqt, {0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'});
         },
         "comment segment"},
        {"ExifSegment",
         [](Bytes& b, const Offsets& o) {
             // Length 8 is 2 plus "Exif" and two zero bytes.
             insertAt(b, o.dqt, {0xFF, 0xE1, 0x00, 0x08, 'E', 'x', 'i', 'f', 0, 0});
         },
         "APP1"},
        {"IccProfileSegment",
         [](Bytes& b, const Offsets& o) {
             // Length 6 is 2 plus "ICC" and a zero byte.
             insertAt(b, o.dqt, {0xFF, 0xE2, 0x00, 0x06, 'I', 'C', 'C', 0});
         },
         "APP2"},
        {"BytesAfterTheEnd",
         [](Bytes& b, const Offsets&) {
             // Anything after the final marker must be refused, even two zero bytes.
             b.insert(b.end(), {0, 0});
         },
         "bytes after the end-of-image marker"},
        {"Truncated", [](Bytes& b, const Offsets&) { b.resize(b.size() - 200); },
         "ends before EOI"},
        {"Progressive", [](Bytes& b, const Offsets& o) { b[o.sof + 1] = 0xC2; },
         "SOF2, not baseline"},
        {"ExtendedSequential", [](Bytes& b, const Offsets& o) { b[o.sof + 1] = 0xC1; },
         "SOF1, not baseline"},
        {"TwelveBitSamples", [](Bytes& b, const Offsets& o) { b[o.sof + kData] = 12; },
         "precision 12"},
        {"Width601", [](Bytes& b, const Offsets& o) { b[o.sof + kData + 4] = 0x59; },
         "size 601 x 700"},
        {"FullChromaSampling", [](Bytes& b, const Offsets& o) { b[o.sof + kData + 6 + 1] = 0x11; },
         "not 4:2:0"},
        {"ZeroBasedComponentIds",
         [](Bytes& b, const Offsets& o) {
             // Both the SOF and the SOS identifiers are changed, so they still agree and only the
             // numbering from 0 is wrong.
             for (std::size_t c = 0; c < 3; ++c) {
                 b[o.sof + kData + 6 + 3 * c] = std::uint8_t(c);
                 b[o.sos + kData + 1 + 2 * c] = std::uint8_t(c);
             }
         },
         "identifier 0"},
        {"ChromaOnTheLumaTable",
         [](Bytes& b, const Offsets& o) { b[o.sof + kData + 6 + 3 + 2] = 0; },
         "uses quantisation table 0"},
        {"OtherQuantisationTable",
         [](Bytes& b, const Offsets& o) {
             // Adds 1 to the last of the 64 entries of the first table (data byte 0 is the
             // precision and table byte); the uint8 cast wraps 255 to 0.
             b[o.dqt + kData + 1 + 63] = std::uint8_t(b[o.dqt + kData + 1 + 63] + 1);
         },
         "quantisation table 0 is not the standard table at quality 96"},
        {"SixteenBitQuantisationTable",
         [](Bytes& b, const Offsets& o) {
             // The first table (one per segment, 67 bytes) again with 16-bit entries.
             Bytes seg = {0xFF, 0xDB, 0x00, 2 + 1 + 128, 0x10};
             // Each 8-bit entry becomes a high byte of 0 followed by the old value, giving the 128
             // entry bytes the length counts.
             for (std::size_t k = 0; k < 64; ++k)
                 seg.insert(seg.end(), {0, b[o.dqt + kData + 1 + k]});
             // Removes the 2 marker bytes and the 67 counted by the old length (2 length bytes, 1
             // table byte and 64 entries) before inserting the replacement.
             b.erase(b.begin() + std::ptrdiff_t(o.dqt), b.begin() + std::ptrdiff_t(o.dqt + 2 + 67));
             insertAt(b, o.dqt, seg);
         },
         "16-bit entries"},
        {"OptimisedHuffmanTable",  // one code given another value, as an optimiser does
         [](Bytes& b, const Offsets& o) {
             // Data byte 0 is the class and table byte and bytes 1 to 16 the code counts, so + 17
             // is the first symbol value; flipping its low bit keeps the counts valid.
             b[o.dht + kData + 17] = std::uint8_t(b[o.dht + kData + 17] ^ 1);
         },
         "is not the standard one"},
        {"RestartInterval",
         [](Bytes& b, const Offsets& o) {
             // A DRI segment of length 4 with an interval of 16, placed just before the scan
             // header.
             insertAt(b, o.sos, {0xFF, 0xDD, 0x00, 0x04, 0x00, 0x10});
         },
         "restart interval"},
        {"ScanComponentOnOtherTables",
         [](Bytes& b, const Offsets& o) { b[o.sos + kData + 4] = 0x01; }, "scan component 1"},
        {"ScanOfLumaOnly",
         [](Bytes& b, const Offsets& o) {
             // In SOS data, byte 0 is the component count and each component has two bytes, so
             // bytes 3 to 6 are the second and third components.
             b.erase(b.begin() + std::ptrdiff_t(o.sos + kData + 3),
                     b.begin() + std::ptrdiff_t(o.sos + kData + 7));
             // 12 minus the 4 removed bytes.
             b[o.sos + 3] = 8;  // length
             b[o.sos + kData] = 1;
         },
         "the scan does not hold all three components"},
    };
    return list;
}

class BrokenFrame : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenFrame, IsRefused) {
    // The good file must pass first, so a refusal below comes from the mutation and the offsets
    // come from a clean parse.
    const Bytes good = readFile(kFrames / "Image1.jpg");
    ASSERT_TRUE(checkFrameFile(good).empty()) << join(checkFrameFile(good));
    Bytes bytes = good;
    // Offsets come from `good`, so each mutation uses positions in the unchanged file.
    GetParam().apply(bytes, offsetsOf(good));
    const auto problems = checkFrameFile(bytes);
    EXPECT_TRUE(mentions(problems, GetParam().expected))
        << "expected a problem mentioning \"" << GetParam().expected
        << "\", got:" << join(problems);
}

INSTANTIATE_TEST_SUITE_P(Mutations, BrokenFrame, ::testing::ValuesIn(breakages()),
                         support::caseName);

// ---------------------------------------------------------------------------------------
// Hand-made bad files in fixtures/
// ---------------------------------------------------------------------------------------
TEST(FrameFixtures, ImageMagickDefaultsAreRefused) {
    // 48 x 40, written by ImageMagick at quality 96 with its defaults (4:4:4, optimised
    // Huffman tables, no dots-per-inch density) and a comment.
    const Bytes b = readFile(kFixtures / "imagemagick-defaults.jpg");
    // A missing fixture stops the case instead of failing every expectation below.
    ASSERT_FALSE(b.empty());
    const auto p = checkFrameFile(b);
    // One file breaks several properties, and each must be reported, not only the first one found.
    for (const char* what : {"not 4:2:0", "is not the standard one", "comment segment",
                             "not 100 x 100 dots per inch", "not 600 x 700"})
        EXPECT_TRUE(mentions(p, what)) << what << join(p);
}

TEST(FrameFixtures, ProgressiveFileOfTheRightSizeIsRefused) {
    // 600 x 700, quality 96, 4:2:0, 100 dpi, but progressive (cjpeg -progressive).
    const Bytes b = readFile(kFixtures / "progressive-600x700.jpg");
    ASSERT_FALSE(b.empty());
    const auto p = checkFrameFile(b);
    // Besides the SOF2 marker, the scan count must be reported too.
    EXPECT_TRUE(mentions(p, "SOF2, not baseline")) << join(p);
    EXPECT_TRUE(mentions(p, "scans, not one")) << join(p);
}

// ---------------------------------------------------------------------------------------
// The folder check finds a missing, an extra and a misnamed entry
// ---------------------------------------------------------------------------------------
struct FolderChange {
    const char* name;
    std::function<void(const fs::path&)> apply;
    // Every fragment here must appear in the messages; a change can cause more than one.
    std::vector<std::string> expected;
};

void PrintTo(const FolderChange& c, std::ostream* os) { *os << c.name; }

class ChangedFramesFolder : public ::testing::TestWithParam<FolderChange> {};

TEST_P(ChangedFramesFolder, IsFound) {
    // The case name keeps each case's directory apart from the others.
    const fs::path dir = fs::temp_directory_path() /
                         ("vcr-frames-test-" + std::string(GetParam().name) + "-" +
                          std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears anything left from an earlier run that used the same directory name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each file holds one byte, which is enough because only the names and file types are checked.
    for (int k = 1; k <= 36; ++k)
        std::ofstream(dir / ("Image" + std::to_string(k) + ".jpg")) << "x";
    // The untouched folder must pass, so the problems after the change come from it.
    EXPECT_TRUE(checkFrameFolderNames(dir).empty()) << join(checkFrameFolderNames(dir));
    GetParam().apply(dir);
    const auto problems = checkFrameFolderNames(dir);
    for (const auto& what : GetParam().expected)
        EXPECT_TRUE(mentions(problems, what)) << what << join(problems);
    // Every check above is an EXPECT, so the directory is removed even when one fails.
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedFramesFolder,
    ::testing::Values(
        FolderChange{"MissingFile",
                     [](const fs::path& d) { fs::remove(d / "Image36.jpg"); },
                     {"missing Image36.jpg"}},
        FolderChange{"ExtraFile",
                     [](const fs::path& d) { std::ofstream(d / "Image37.jpg") << "x"; },
                     {"unexpected entry Image37.jpg"}},
        FolderChange{"MisnamedFile",
                     [](const fs::path& d) { fs::rename(d / "Image7.jpg", d / "image7.jpg"); },
                     {"unexpected entry image7.jpg", "missing Image7.jpg"}},
        FolderChange{"FolderInPlaceOfAFile",
                     [](const fs::path& d) {
                         // The directory takes the file's exact name, so only the file type is
                         // wrong.
                         fs::remove(d / "Image3.jpg");
                         fs::create_directory(d / "Image3.jpg");
                     },
                     {"Image3.jpg is not a regular file"}}),
    support::caseName);

}  // namespace
