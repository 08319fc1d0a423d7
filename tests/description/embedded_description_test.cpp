// The description embedded in the program: readable, and packed from the frames now in frames/.
#include <gtest/gtest.h>

#include <filesystem>

#include "description_reader.h"
#include "description_writer.h"
#include "form1_description.h"
#include "form1_layout.h"

namespace {

// The window has one direct child with 38 children under it, which makes the 39 controls of the
// test's name.
TEST(EmbeddedDescription, IsReadWith39Controls) {
    const auto d = rt::desc::readDescription(viewer::form1Description());
    ASSERT_EQ(d.form.children.size(), 1u);
    EXPECT_EQ(d.form.children[0].children.size(), 38u);
}

// The embedded size must equal the summed sizes of the frame files plus 2023 further bytes, so
// changing a frame file without repacking fails here.
TEST(EmbeddedDescription, HoldsTheCurrentFramesWith2023BytesBeyondThem) {
    std::uintmax_t frames = 0;
    for (int k = 1; k <= viewer::kFrameCount; ++k) {
        frames += std::filesystem::file_size(std::filesystem::path(VCR_FRAMES_DIR) /
                                             ("Image" + std::to_string(k) + ".jpg"));
    }
    const auto embedded = viewer::form1Description();
    EXPECT_EQ(embedded.size(), frames + 2023);
    const auto packed =
        rt::desc::writeDescription(viewer::form1Layout(viewer::frameFileLoader(VCR_FRAMES_DIR)));
    // Passing both ranges to std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), packed.begin(), packed.end()));
}

}  // namespace
