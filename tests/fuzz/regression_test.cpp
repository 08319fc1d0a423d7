// The fuzz targets' checks on their seeds and on every input a fuzzer ever found a fault with
// (kept in regressions/description, regressions/picture and regressions/window once the
// fault was mended). A target's folder that holds no finding yet skips its test; a missing
// folder fails it, as a misplaced or renamed folder would otherwise pass unchecked.
#include <gtest/gtest.h>

#include <filesystem>

#include "input_checks.h"
#include "seed_inputs.h"
#include "support/bytes.h"
#include "support/qt_application.h"

namespace {

namespace fs = std::filesystem;
using Check = std::string (*)(std::span<const std::uint8_t>);

// Hidden files are no findings: git keeps an empty folder only with a placeholder (.gitkeep).
bool isPlaceholder(const fs::path& file) { return file.filename().string().starts_with('.'); }

void checkFolder(const fs::path& dir, Check check) {
    ASSERT_TRUE(fs::is_directory(dir)) << dir << " is missing: every fuzz target keeps one";
    bool checkedAny = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (isPlaceholder(entry.path())) continue;
        checkedAny = true;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(check(support::readFile(entry.path())), "");
    }
    if (!checkedAny) GTEST_SKIP() << "no finding in " << dir << " yet";
}

void checkSeeds(const std::vector<fuzzseeds::Seed>& seeds, Check check) {
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(check(seed.bytes), "");
    }
}

TEST(FuzzSeeds, DescriptionSeedsReadAndWriteBack) {
    checkSeeds(fuzzseeds::descriptionSeeds(), fuzzcheck::checkDescription);
}

TEST(FuzzSeeds, PictureSeedsDecodeAloneAndInAWindow) {
    checkSeeds(fuzzseeds::pictureSeeds(), fuzzcheck::checkPicture);
}

TEST(FuzzSeeds, DescriptionSeedsBuildTheirWindow) {
    support::ensureApplication();  // the window check builds widgets, offscreen
    checkSeeds(fuzzseeds::descriptionSeeds(), fuzzcheck::checkWindow);
}

TEST(FuzzRegressions, DescriptionFindings) {
    checkFolder(fs::path(VCR_FUZZ_REGRESSIONS) / "description", fuzzcheck::checkDescription);
}

TEST(FuzzRegressions, PictureFindings) {
    checkFolder(fs::path(VCR_FUZZ_REGRESSIONS) / "picture", fuzzcheck::checkPicture);
}

TEST(FuzzRegressions, WindowFindings) {
    support::ensureApplication();
    checkFolder(fs::path(VCR_FUZZ_REGRESSIONS) / "window", fuzzcheck::checkWindow);
}

}  // namespace
