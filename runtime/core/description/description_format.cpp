/*
 * Maps each control class and property code to the layout its value is stored in, and names
 * classes, layouts and codes for messages. layoutOf looks a pair up in one constant table. A
 * static_assert ties each Layout value to the PropertyValue alternative at the same index, so a
 * layout can select the variant's type directly.
 */
#include "description_format.h"

#include <cstdio>
#include <type_traits>
#include <variant>

namespace rt::desc::format {

namespace {

struct PropertyLayout {
    ControlClass cls;
    std::uint8_t code;
    Layout layout;
};

using C = ControlClass;
using L = Layout;

// Every property code that each class may store, with its layout. A code is numbered per
// class: 0x02 is a colour in a text field and the picture in an image holder. Codes without a
// name in form_description.h carry settings that the runtime keeps but gives no meaning.
constexpr PropertyLayout kLayouts[] = {
    {C::Form, code::form::Caption, L::Text},
    {C::Form, 0x19, L::Int16},
    {C::Form, 0x43, L::Byte},
    {C::Form, 0x22, L::Byte},
    {C::Form, 0x23, L::Int32},
    {C::Form, 0x24, L::Text},
    {C::Form, 0x26, L::Byte},
    {C::Form, 0x27, L::Byte},
    {C::Form, 0x28, L::Byte},
    {C::Form, code::form::ClientRect, L::ClientRect},
    {C::Form, 0x46, L::Byte},

    {C::PictureBox, code::picturebox::Rect, L::Rect},
    {C::PictureBox, code::picturebox::TabIndex, L::Int16},
    {C::PictureBox, code::picturebox::Scale, L::UserScale},
    {C::PictureBox, 0x43, L::Byte},
    {C::PictureBox, 0x32, L::Byte},

    {C::TextBox, code::textbox::BackColour, L::Colour},
    {C::TextBox, code::textbox::ForeColour, L::Colour},
    {C::TextBox, code::textbox::Rect, L::Rect},
    {C::TextBox, code::textbox::Text, L::Text},
    {C::TextBox, code::textbox::TabIndex, L::Int16},
    {C::TextBox, 0x24, L::Byte},
    {C::TextBox, 0x2D, L::Byte},
    {C::TextBox, code::textbox::Font, L::Font},
    {C::TextBox, 0x30, L::Byte},

    {C::Image, code::image::Picture, L::Picture},
    {C::Image, code::image::Rect, L::Rect},
    {C::Image, 0x07, L::Byte},
    {C::Image, code::image::Visible, L::Byte},
    {C::Image, 0x0C, L::Byte},
    {C::Image, 0x18, L::Byte},
};

// True when the variant alternative at the layout's numeric value is T; for example,
// Layout::Picture must index PictureData.
template <Layout layout, class T>
constexpr bool holds =
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(layout), PropertyValue>, T>;
static_assert(holds<L::Byte, std::uint8_t> && holds<L::Int16, std::uint16_t> &&
                  holds<L::Int32, std::uint32_t> && holds<L::Text, std::string> &&
                  holds<L::Rect, Rect16> && holds<L::ClientRect, Rect32> &&
                  holds<L::UserScale, UserScale> && holds<L::Colour, Colour> &&
                  holds<L::Font, Font> && holds<L::Picture, PictureData> &&
                  std::variant_size_v<PropertyValue> == 10,
              "Layout must follow the order of PropertyValue's alternatives");

}  // namespace

// Linear scan of the table. An unlisted class-code pair yields nullopt and leaves the response to
// the caller.
std::optional<Layout> layoutOf(ControlClass cls, std::uint8_t code) {
    for (const PropertyLayout& entry : kLayouts) {
        if (entry.cls == cls && entry.code == code) return entry.layout;
    }
    return std::nullopt;
}

bool isControlClass(std::uint8_t classByte) {
    // A byte that is no ControlClass enumerator matches no case and falls through to the final
    // false. Form is rejected explicitly.
    switch (static_cast<ControlClass>(classByte)) {
        case C::PictureBox:
        case C::TextBox:
        case C::Image:
            return true;
        case C::Form:
            return false;
    }
    return false;
}

const char* className(ControlClass cls) {
    switch (cls) {
        case C::PictureBox:
            return "PictureBox";
        case C::TextBox:
            return "TextBox";
        case C::Form:
            return "Form";
        case C::Image:
            return "Image";
    }
    // Reached only for a value outside the enumerators, such as a class byte read from a
    // description.
    return "unknown class";
}

std::string hex(unsigned value) {
    char text[16];
    // Prints at least two uppercase hex digits: 7 gives "0x07" and 0x2D gives "0x2D". The 16-byte
    // buffer also fits "0xFFFFFFFF".
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

const char* layoutName(Layout layout) {
    static constexpr const char* kNames[] = {
        "byte",       "16-bit", "32-bit", "text",   "rectangle", "client rectangle",
        "user scale", "colour", "font",   "picture"};
    // Indexed by the enumerator value, so the names must stay in Layout's order, the same order
    // the static_assert fixes for PropertyValue. Expects one of the ten layouts.
    return kNames[static_cast<std::size_t>(layout)];
}

}  // namespace rt::desc::format
