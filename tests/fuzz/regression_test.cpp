// The fuzz targets' checks on their seeds and on every input a fuzzer ever found a fault with
// (kept in regressions/description, regressions/picture and regressions/window once the
// fault was mended).
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "input_checks.h"
#include "seed_inputs.h"

namespace {

namespace fs = std::filesystem;
using Check = std::string (*)(std::span<const std::uint8_t>);

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkFolder(const fs::path& dir, Check check) {
    if (!fs::exists(dir)) return;
    for (const auto& entry : fs::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(check(readFile(entry.path())), "");
    }
}

TEST(FuzzSeeds, DescriptionSeedsReadAndWriteBack) {
    for (const auto& seed : fuzzseeds::descriptionSeeds()) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(fuzzcheck::checkDescription(seed.bytes), "");
    }
}

TEST(FuzzSeeds, PictureSeedsDecodeAloneAndInAWindow) {
    for (const auto& seed : fuzzseeds::pictureSeeds()) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(fuzzcheck::checkPicture(seed.bytes), "");
    }
}

// The window check builds widgets, on the offscreen platform.
void needApplication() {
    static int argc = 1;
    static char name[] = "fuzz_regression_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

TEST(FuzzSeeds, DescriptionSeedsBuildTheirWindow) {
    needApplication();
    for (const auto& seed : fuzzseeds::descriptionSeeds()) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(fuzzcheck::checkWindow(seed.bytes), "");
    }
}

TEST(FuzzRegressions, DescriptionFindings) {
    checkFolder(fs::path(VCR_FUZZ_REGRESSIONS) / "description", fuzzcheck::checkDescription);
}

TEST(FuzzRegressions, PictureFindings) {
    checkFolder(fs::path(VCR_FUZZ_REGRESSIONS) / "picture", fuzzcheck::checkPicture);
}

TEST(FuzzRegressions, WindowFindings) {
    needApplication();
    checkFolder(fs::path(VCR_FUZZ_REGRESSIONS) / "window", fuzzcheck::checkWindow);
}

}  // namespace
