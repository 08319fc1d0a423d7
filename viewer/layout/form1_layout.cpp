#include "form1_layout.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace viewer {

namespace {

using namespace rt::desc;

// Parses "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" into the stored layout: the first three
// groups little-endian, the last eight bytes in the order written.
consteval Guid guid(std::string_view text) {
    auto nibble = [](char c) {
        return c <= '9' ? c - '0' : c <= 'F' ? c - 'A' + 10 : c - 'a' + 10;
    };
    std::array<std::uint8_t, 16> written{};  // bytes in the order of the text
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '{' || text[i] == '-') continue;
        written[n++] = static_cast<std::uint8_t>(nibble(text[i]) << 4 | nibble(text[i + 1]));
        ++i;
    }
    constexpr std::size_t kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    Guid stored{};
    for (std::size_t i = 0; i < 16; ++i) stored[i] = written[kOrder[i]];
    return stored;
}

// Our own identifiers, made once for this program: the description's and Form1's interface's.
constexpr Guid kDescriptionId = guid("{25E5A92F-B42E-487E-A304-D32E8D0E1614}");
constexpr Guid kForm1InterfaceId = guid("{0978D051-005B-4EC3-B779-D3A22B0A485A}");
// The runtime's Form class.
constexpr Guid kFormClassId = guid("{33AD4F3A-6699-11CF-B70C-00AA0060D393}");

constexpr std::string_view kCaption =
    "     Bolvinet VCR        Press SpaceBar to change CompressionRatio            "
    "Use: , . / + - *  mouse  ESC";
static_assert(kCaption.size() == 106);

Control control(std::uint8_t index, std::string name, ControlClass cls,
                std::vector<Property> properties) {
    Control c;
    c.index = index;
    c.name = std::move(name);
    c.cls = cls;
    c.properties = std::move(properties);
    return c;
}

Property byteValue(std::uint8_t code, std::uint8_t v) { return {code, v}; }
Property int16Value(std::uint8_t code, std::uint16_t v) { return {code, v}; }

Control form1() {
    return control(
        0, "Form1", ControlClass::Form,
        {
            {code::form::Caption, std::string(kCaption)},
            // 0x19 to 0x46 except the client area: settings that the runtime keeps but gives no
            // meaning, stored with the values this window has always had.
            int16Value(0x19, 3),
            byteValue(0x43, 0),
            byteValue(0x22, 1),
            {0x23, std::uint32_t{0xFFFFFFFF}},
            {0x24, std::string("Form1")},
            byteValue(0x26, 0),
            byteValue(0x27, 0),
            byteValue(0x28, 0),
            // 603 x 693 pixels, 3 pixels in from the window's left edge and 29 down from its top.
            {code::form::ClientRect, Rect32{45, 435, 9045, 10395}},
            byteValue(0x46, 3),
        });
}

Control picture1() {
    // The user scale across is the single-precision number 14.8827276 (bit pattern 0x416E1FA7);
    // down it is 29.84375, exactly 955 / 32.
    const UserScale scale{0, 0.0f, 0.0f, std::bit_cast<float>(0x416E1FA7u), 29.84375f};
    return control(1, "Picture1", ControlClass::PictureBox,
                   {
                       {code::picturebox::Rect,
                        Rect16{0, 0, 9045, 11520}},  // 75 pixels taller than the window
                       int16Value(code::picturebox::TabIndex, 0),  // holds the focus at start
                       {code::picturebox::Scale, scale},
                       byteValue(0x43, 0),  // kept without a meaning
                       byteValue(0x32, 1),  // kept without a meaning
                   });
}

Font comicSans() {
    // 14.25 points, bold, Greek character set.
    return Font{.version = 1,
                .charset = 161,
                .attributes = 0,
                .weight = 700,
                .size = 142500,
                .name = "Comic Sans MS"};
}

// Text2 (the ratio text, empty at start) and Text1 (the "Compression Ratio" label) differ only in
// place, text, tab order and one kept byte each.
Control textBox(std::uint8_t index, std::string name, Rect16 rect, std::uint16_t tabIndex) {
    const bool isText1 = name == "Text1";
    Control c = control(
        index, std::move(name), ControlClass::TextBox,
        {
            {code::textbox::BackColour, Colour{0x000000}},  // black
            {code::textbox::ForeColour, Colour{0xC0C000}},  // teal: red 0, green 192, blue 192
            {code::textbox::Rect, rect},
        });
    if (isText1) c.properties.push_back({code::textbox::Text, std::string("Compression Ratio")});
    c.properties.push_back(int16Value(code::textbox::TabIndex, tabIndex));
    c.properties.push_back(isText1 ? byteValue(0x2D, 0xFF) : byteValue(0x24, 1));  // kept
    c.properties.push_back({code::textbox::Font, comicSans()});
    c.properties.push_back(byteValue(0x30, 0));  // kept without a meaning
    return c;
}

bool isJpegFile(const std::vector<std::uint8_t>& file) {
    return file.size() >= 4 && file[0] == 0xFF && file[1] == 0xD8 &&
           file[file.size() - 2] == 0xFF && file.back() == 0xD9;
}

// Image<k>, hidden, 600 x 700 pixels, carrying frame k; Image1 to Image10 keep two more bytes
// and Image1 and Image2 a third, none of which changes anything seen.
Control imageHolder(std::uint8_t index, int k, std::vector<std::uint8_t> frame) {
    if (!isJpegFile(frame)) {
        throw std::runtime_error("frame " + std::to_string(k) + " is not a JPEG file");
    }
    const std::int16_t top = k == 36 ? -120 : 0;  // Image36 alone sits 8 pixels higher
    Control c = control(index, "Image" + std::to_string(k), ControlClass::Image,
                        {
                            {code::image::Picture, PictureData{std::move(frame)}},
                            {code::image::Rect, Rect16{0, top, 9000, 10500}},
                        });
    if (k <= 10) c.properties.push_back(byteValue(0x07, 0));
    c.properties.push_back(byteValue(code::image::Visible, 0));
    if (k <= 10) c.properties.push_back(byteValue(0x0C, 1));
    if (k <= 2) c.properties.push_back(byteValue(0x18, 1));
    return c;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open frame file " + path.string());
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw std::runtime_error("cannot read frame file " + path.string());
    return bytes;
}

}  // namespace

FrameLoader frameFileLoader(std::filesystem::path framesDir) {
    return [dir = std::move(framesDir)](int k) {
        return readFile(dir / ("Image" + std::to_string(k) + ".jpg"));
    };
}

std::vector<int> imageHolderOrder() {
    std::vector<int> order;
    for (int k = 36; k >= 14; --k) order.push_back(k);
    for (int k : {12, 11, 13}) order.push_back(k);
    for (int k = 10; k >= 1; --k) order.push_back(k);
    return order;
}

Description form1Layout(const FrameLoader& loadFrame) {
    Description d{.descriptionId = kDescriptionId,
                  .interfaceId = kForm1InterfaceId,
                  .classId = kFormClassId,
                  .form = form1()};
    Control picture = picture1();
    picture.children.push_back(textBox(2, "Text2", Rect16{7440, 840, 855, 495}, 2));
    picture.children.push_back(textBox(3, "Text1", Rect16{4920, 840, 2535, 495}, 1));
    std::uint8_t index = 4;
    for (int k : imageHolderOrder())
        picture.children.push_back(imageHolder(index++, k, loadFrame(k)));
    d.form.children.push_back(std::move(picture));
    return d;
}

}  // namespace viewer
