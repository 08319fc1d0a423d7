// The viewer's whole run from a window description to its exit status, each in its own process:
// a malformed description or a picture that does not decode stops the start with one line that
// names the control and the fault; every way out ends with status 0 and nothing on standard
// error, also under valgrind; an uncaught run-time error reports itself and ends with status 1,
// whether a pointer coordinate, a failed call on a control or a frame index raised it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "child_run.h"
#include "description_writer.h"
#include "form1_layout.h"
#include "support/bytes.h"
#include "support/case_name.h"
#include "support/jpeg.h"
#include "support/test_frames.h"

namespace {

using namespace reliability;
using support::Bytes;
using testing_frames::form1Blob;

constexpr int kStartupFailed = 2;  // viewer::kStartupFailedStatus
constexpr int kRuntimeError = 1;   // rt::kErrorExitStatus

// Where `text` first stands in `bytes`. A miss throws, which fails the test, before the caller
// can index past the end with it.
std::size_t find(const Bytes& bytes, std::string_view text) {
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    if (at == bytes.end()) {
        // A name is looked for with its end byte (0), which a message cannot show.
        const auto shown = text.substr(0, text.find('\0'));
        throw std::runtime_error("'" + std::string(shown) + "' is not in the description");
    }
    return static_cast<std::size_t>(at - bytes.begin());
}

// Form1's description with frame 7 replaced by `file`.
Bytes withFrame7(Bytes file) {
    auto frames = testing_frames::frameLoader();
    return form1Blob([&](int k) { return k == 7 ? file : frames(k); });
}

Bytes greyJpeg(int width, int height) {
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height), 128);
    return support::writeJpeg(pixels, width, height, {TJPF_GRAY, TJSAMP_GRAY});
}

struct StartupCase {
    const char* name;
    std::function<Bytes()> blob;
    std::vector<const char*> words;  // in the one line, after "bolvinet-vcr: "
};

const StartupCase kStartupCases[] = {
    {"Empty", [] { return Bytes{}; }, {"window description, byte 0", "first byte"}},
    {"CutShort",
     [] {
         Bytes b = form1Blob();
         b.resize(b.size() / 2);
         return b;
     },
     {"window description, byte 89", "total size"}},
    {"PictureTagSpoiled",
     [] {
         Bytes b = form1Blob();
         // Name, its end byte, the class, the picture's code and its record length: the tag.
         const std::size_t tag = find(b, std::string_view("Image7\0", 7)) + 7 + 1 + 1 + 4;
         EXPECT_EQ(b[tag], 'l');
         b[tag] = 'x';
         return b;
     },
     {"in 'Image7'", "picture tag"}},
    {"TextBlockSizeOneTooLarge",
     [] {
         Bytes b = form1Blob();
         // The block size stands before the index and the name's 16-bit length.
         const std::size_t size = find(b, "Text2") - 2 - 1 - 4;
         b[size] += 1;
         return b;
     },
     {"in 'Text2'", "block"}},
    {"PictureNotAJpeg",
     [] {
         Bytes file{0xFF, 0xD8};
         std::fill_n(std::back_inserter(file), 100, 0x55);
         file.insert(file.end(), {0xFF, 0xD9});
         return withFrame7(file);
     },
     {"control 'Image7': not a JPEG picture"}},
    {"PictureCutShort",
     [] {
         Bytes file = testing_frames::makeFrame(7);
         file.resize(file.size() / 2);
         file.insert(file.end(), {0xFF, 0xD9});
         return withFrame7(file);
     },
     {"control 'Image7': ", "JPEG"}},
    {"PictureTooLarge",
     [] { return withFrame7(greyJpeg(9000, 8)); },
     {"control 'Image7': picture size 9000 x 8 out of range"}},
    {"PictureAreaWithoutItsScale",
     [] {
         auto d = viewer::form1Layout(testing_frames::frameLoader());
         auto& props = d.form.children.at(0).properties;  // Picture1
         std::erase_if(props,
                       [](const auto& p) { return p.code == rt::desc::code::picturebox::Scale; });
         return rt::desc::writeDescription(d);
     },
     {"control 'Picture1': no user scale"}},
};

void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class StartupErrors : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupErrors, StopTheStartWithOneLineNamingTheFault) {
    ChildRuns runs;
    const auto r = runs.run(VCR_RUN_BLOB, {runs.writeBlob(GetParam().blob(), "blob.bin")});
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.status, kStartupFailed);
    EXPECT_EQ(r.out, "");  // the window was never built, let alone shown
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_TRUE(r.err.starts_with("bolvinet-vcr: ")) << r.err;
    for (const char* words : GetParam().words)
        EXPECT_NE(r.err.find(words), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Blobs, StartupErrors, testing::ValuesIn(kStartupCases), support::caseName);

struct WayOut {
    const char* way;
    const char* phase;
    int status;
    const char* err;  // all of standard error
};

const WayOut kWaysOut[] = {
    {"escape", "loading", 0, ""},
    {"escape", "playback", 0, ""},
    {"double-click", "loading", 0, ""},
    {"double-click", "playback", 0, ""},
    {"close", "loading", 0, ""},
    {"close", "playback", 0, ""},
    {"nan", "loading", kRuntimeError, "Run-time error '16': Invalid floating-point operation\n"},
    {"nan", "playback", kRuntimeError, "Run-time error '16': Invalid floating-point operation\n"},
    {"infinity", "playback", kRuntimeError, "Run-time error '6': Overflow\n"},
};

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.way << " in " << w.phase; }

std::string wayName(const testing::TestParamInfo<WayOut>& info) {
    std::string name = std::string(info.param.way) + "_" + info.param.phase;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void expectWayOut(const WayOut& w, const ChildResult& r) {
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.status, w.status) << r.err;
    EXPECT_EQ(r.out, std::string("built\n") + w.phase + "\n");
    EXPECT_EQ(r.err, w.err);
}

class WaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, EndTheRunWithTheirStatusAndNothingElse) {
    ChildRuns runs;
    const auto blob = runs.writeBlob(form1Blob(), "form1.bin");
    expectWayOut(GetParam(), runs.run(VCR_RUN_BLOB, {blob, GetParam().way, GetParam().phase}));
}

INSTANTIATE_TEST_SUITE_P(Runs, WaysOut, testing::ValuesIn(kWaysOut), wayName);

// Faults that no working window gives, raised from inside the loading or a loop pass: a failed
// setter of Picture1 or Text2, a shown entry outside the frame table. Nothing catches the error.
const WayOut kFaults[] = {
    {"picture-loading", "loading", kRuntimeError,
     "Run-time error '440': Method 'Picture' of object 'Picture1' (PictureBox) failed with "
     "status -2147467259\n"},
    {"picture-playback", "playback", kRuntimeError,
     "Run-time error '440': Method 'Picture' of object 'Picture1' (PictureBox) failed with "
     "status -2147467259\n"},
    {"text-playback", "playback", kRuntimeError,
     "Run-time error '440': Method 'Text' of object 'Text2' (TextBox) failed with status "
     "-2147467259\n"},
    {"entry-past-end", "playback", kRuntimeError, "Run-time error '9': Subscript out of range\n"},
    {"entry-negative", "playback", kRuntimeError, "Run-time error '9': Subscript out of range\n"},
};

class Faults : public testing::TestWithParam<WayOut> {};

TEST_P(Faults, EndTheRunWithTheRuntimesErrorAndStatus1) {
    ChildRuns runs;
    const auto blob = runs.writeBlob(form1Blob(), "form1.bin");
    expectWayOut(GetParam(), runs.run(VCR_RUN_BLOB, {blob, GetParam().way}));
}

INSTANTIATE_TEST_SUITE_P(Runs, Faults, testing::ValuesIn(kFaults), wayName);

// valgrind's memcheck: no error and no leak that our code could hold, at any way out. Its own
// status (99) tells its findings apart from the program's.
class UnderValgrind : public testing::TestWithParam<WayOut> {};

TEST_P(UnderValgrind, WaysOutLeaveNoErrorAndNoLeak) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "valgrind does not run a program built with AddressSanitizer";
#endif
    if (!std::filesystem::exists("/usr/bin/valgrind")) GTEST_SKIP() << "valgrind is not installed";
    ChildRuns runs;
    const auto blob = runs.writeBlob(form1Blob(), "form1.bin");
    const auto r = runs.run("/usr/bin/valgrind",
                            {"--quiet", "--error-exitcode=99", "--leak-check=full",
                             "--errors-for-leak-kinds=definite,indirect", VCR_RUN_BLOB, blob,
                             GetParam().way, GetParam().phase},
                            300);
    expectWayOut(GetParam(), r);
}

INSTANTIATE_TEST_SUITE_P(Runs, UnderValgrind, testing::ValuesIn(kWaysOut), wayName);

}  // namespace
