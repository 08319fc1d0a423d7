// The packer as the build runs it: a frames folder in, the description file out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/bytes.h"
#include "support/test_frames.h"

namespace {

namespace fs = std::filesystem;
using support::readFile;

// `path` in single quotes: one word for the shell.
std::string quoted(const fs::path& path) {
    std::string text(1, '\'');
    text.append(path.string()).push_back('\'');
    return text;
}

class PackDescription : public testing::Test {
protected:
    void SetUp() override {
        // A folder per process and test name, emptied first, so parallel or earlier runs leave
        // nothing this run sees.
        dir_ = fs::temp_directory_path() /
               ("pack-description-test-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        testing_frames::writeFrames(dir_ / "frames");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the packer with the given arguments; returns its exit status.
    int pack(const std::string& arguments) {
        // PACK_DESCRIPTION is the packer's path, given at build time; stderr goes to a file in the
        // folder so errors() can show it.
        const std::string command = std::string("'") + PACK_DESCRIPTION + "' " + arguments +
                                    " 2>'" + (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        // std::system gives a wait status; a packer killed by a signal counts as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string frames() const { return quoted(dir_ / "frames"); }
    std::string out() const { return quoted(dir_ / "form1.bin"); }
    std::string errors() const {
        const auto text = readFile(dir_ / "stderr");
        return {text.begin(), text.end()};
    }

    fs::path dir_;
};

TEST_F(PackDescription, WritesTheDescriptionOfTheFramesFolder) {
    ASSERT_EQ(pack(frames() + " " + out()), 0) << errors();
    // The written file must match, byte for byte, the blob testing_frames::form1Blob gives.
    EXPECT_EQ(readFile(dir_ / "form1.bin"), testing_frames::form1Blob());
}

TEST_F(PackDescription, MissingFrameFailsNamingItAndWritesNothing) {
    fs::remove(dir_ / "frames" / "Image17.jpg");
    // Exit 1 for a bad frames folder, with the missing file named and no output left behind.
    EXPECT_EQ(pack(frames() + " " + out()), 1);
    EXPECT_NE(errors().find("Image17.jpg"), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists(dir_ / "form1.bin"));
}

TEST_F(PackDescription, FrameThatIsNoJpegFails) {
    std::ofstream(dir_ / "frames" / "Image5.jpg", std::ios::trunc) << "not a picture";
    EXPECT_EQ(pack(frames() + " " + out()), 1);
    // A frame that is no picture is named by its number.
    EXPECT_NE(errors().find("frame 5"), std::string::npos) << errors();
}

TEST_F(PackDescription, WrongArgumentsShowTheUsage) {
    // Only one argument: exit 2 and the usage text.
    EXPECT_EQ(pack(frames()), 2);
    EXPECT_NE(errors().find("usage"), std::string::npos) << errors();
}

}  // namespace
