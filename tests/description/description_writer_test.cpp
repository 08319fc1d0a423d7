// Descriptions that the format cannot hold are refused by the writer rather than written wrong.
#include "description_writer.h"

#include <gtest/gtest.h>

#include <functional>

#include "description_reader.h"
#include "support/case_name.h"
#include "support/fixture_blob.h"
#include "support/thrown.h"

namespace {

using namespace rt::desc;

struct UnwritableCase {
    const char* name;
    std::function<void(Description&)> change;
    const char* words;  // in the error message
};

// The cases rely on the fixture's first two children: the first holds at least one child of its
// own, and the second carries at least three properties, the third a Font.
Control& picture(Description& d) { return d.form.children[0]; }
Control& text(Description& d) { return d.form.children[1]; }

// Each entry changes one thing in an otherwise writable fixture, and its third field is the text
// that the writer's error message must contain.
const UnwritableCase kUnwritable[] = {
    {"IndexNotItsPlace", [](Description& d) { text(d).index = 2; }, "index 2"},
    {"CodeTheClassLacks",
     [](Description& d) {
         text(d).properties.push_back({0x05, std::uint8_t{1}});
     },
     "no property code 0x05"},
    {"ValueOfAnotherLayout",
     [](Description& d) { text(d).properties[0].value = std::uint32_t{0xC0C000}; },
     "no colour value"},
    {"WindowClassForAControl", [](Description& d) { text(d).cls = ControlClass::Form; },
     "class 13"},
    {"ControlClassForTheWindow", [](Description& d) { d.form.cls = ControlClass::PictureBox; },
     "class 0"},
    {"ColourWithHighByte", [](Description& d) { text(d).properties[0].value = Colour{0x01000000}; },
     "highest byte"},
    {"TextTooLong", [](Description& d) { text(d).properties[1].value = std::string(70000, 'x'); },
     "text length"},
    {"FontNameTooLong",
     [](Description& d) {
         std::get<Font>(text(d).properties[2].value).name = std::string(256, 'x');
     },
     "font name length"},
    {"MoreControlsThanTheCountHolds",
     [](Description& d) {
         // Appending 300 copies of an existing child pushes the first child's own children past
         // the number the stored control count can hold.
         Control image = picture(d).children[0];
         for (int i = 0; i < 300; ++i) picture(d).children.push_back(image);
     },
     "control count"},
};

class UnwritableDescription : public testing::TestWithParam<UnwritableCase> {};

// Every case starts from a fresh fixture, so no change leaks into another case. The assertion
// fails when writeDescription returns without throwing a DescriptionError.
TEST_P(UnwritableDescription, IsRefusedWithTheReason) {
    Description d = support::fixtureDescription();
    GetParam().change(d);
    const auto e = support::thrown<DescriptionError>([&] { writeDescription(d); });
    ASSERT_TRUE(e) << "written without complaint";
    EXPECT_NE(std::string(e->what()).find(GetParam().words), std::string::npos) << e->what();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableDescription, testing::ValuesIn(kUnwritable),
                         support::caseName);

}  // namespace
