// The window description: the stored form of a window, its controls, their settings and
// their pictures, as one block of bytes. This header is the in-memory model; the byte
// format lives in description_reader.h and description_writer.h.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace rt::desc {

// Class bytes of the stored control blocks.
enum class ControlClass : std::uint8_t { PictureBox = 0, TextBox = 2, Form = 13, Image = 24 };

// A globally unique identifier in its usual 16-byte layout (first three groups
// little-endian, the last eight bytes as written).
using Guid = std::array<std::uint8_t, 16>;

// Positions and sizes are in twips (15 to the pixel at 96 dpi).
struct Rect16 {
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect16&) const = default;
};
struct Rect32 {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect32&) const = default;
};
struct UserScale {
    std::int16_t mode = 0;
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const UserScale&) const = default;
};
// Red in the lowest byte, then green, then blue; the highest byte 0.
struct Colour {
    std::uint32_t rgb = 0;
    bool operator==(const Colour&) const = default;
};
struct Font {
    std::uint8_t version = 1;
    std::uint16_t charset = 0;
    std::uint8_t attributes = 0;  // bit 0 italic, bit 1 underline, bit 2 strikethrough
    std::uint16_t weight = 400;
    std::uint32_t size = 0;  // ten-thousandths of a point
    std::string name;
    bool operator==(const Font&) const = default;
};
// A picture file as stored (for JPEG: start-of-image to end-of-image marker): either a copy
// of its own, or a view into the bytes the description was read from.
struct PictureData {
    std::vector<std::uint8_t> file{};      // the file, when the model owns it
    std::span<const std::uint8_t> view{};  // the file, when the read bytes hold it

    std::span<const std::uint8_t> bytes() const {
        return view.empty() ? std::span<const std::uint8_t>(file) : view;
    }
    bool operator==(const PictureData& other) const {
        return std::ranges::equal(bytes(), other.bytes());
    }
};

using PropertyValue = std::variant<std::uint8_t,   // byte
                                   std::uint16_t,  // 16-bit
                                   std::uint32_t,  // 32-bit
                                   std::string,    // text, one byte per character
                                   Rect16, Rect32, UserScale, Colour, Font, PictureData>;

struct Property {
    std::uint8_t code = 0;
    PropertyValue value;
    bool operator==(const Property&) const = default;
};

struct Control {
    std::uint8_t index = 0;
    std::string name;
    ControlClass cls = ControlClass::Form;
    std::vector<Property> properties;  // in stored order
    std::vector<Control> children;     // in stored order
    bool operator==(const Control&) const = default;

    // The first property with this code, or nullptr.
    const Property* find(std::uint8_t code) const;
    // The value of the first property with this code if it holds a T, else nullptr.
    template <class T>
    const T* get(std::uint8_t code) const {
        const Property* p = find(code);
        return p ? std::get_if<T>(&p->value) : nullptr;
    }
};

// Calls visit on c and then on every control under it, in stored order: depth first, each
// parent before its children. C is Control or const Control.
template <class C, class Visit>
requires std::same_as<std::remove_const_t<C>, Control>
void forEachControl(C& c, Visit&& visit) {
    visit(c);
    for (C& child : c.children) forEachControl(child, visit);
}

// Calls visit(control, picture) for every picture file in c's tree, in stored order.
template <class C, class Visit>
requires std::same_as<std::remove_const_t<C>, Control>
void forEachPicture(C& c, Visit&& visit) {
    forEachControl(c, [&visit](C& control) {
        for (auto& p : control.properties)
            if (auto* picture = std::get_if<PictureData>(&p.value)) visit(control, *picture);
    });
}

// The first control named name in root's tree (root included), in stored order, or nullptr.
const Control* findControl(const Control& root, std::string_view name);

struct Description {
    Guid descriptionId{};
    Guid interfaceId{};
    Guid classId{};  // the runtime's Form class
    Control form;    // the window; the controls are its descendants
    bool operator==(const Description&) const = default;
};

// Property codes per class (codes are numbered per class).
namespace code {
namespace form {
inline constexpr std::uint8_t Caption = 0x01;
inline constexpr std::uint8_t ClientRect = 0x35;
}  // namespace form
namespace picturebox {
inline constexpr std::uint8_t Rect = 0x05;
inline constexpr std::uint8_t TabIndex = 0x12;
inline constexpr std::uint8_t Scale = 0x1A;
}  // namespace picturebox
namespace textbox {
inline constexpr std::uint8_t BackColour = 0x02;  // black
inline constexpr std::uint8_t ForeColour = 0x03;  // teal text
inline constexpr std::uint8_t Rect = 0x04;
inline constexpr std::uint8_t Text = 0x0B;
inline constexpr std::uint8_t TabIndex = 0x12;
inline constexpr std::uint8_t Font = 0x2E;
}  // namespace textbox
namespace image {
inline constexpr std::uint8_t Picture = 0x02;
inline constexpr std::uint8_t Rect = 0x03;
inline constexpr std::uint8_t Visible = 0x08;
}  // namespace image
}  // namespace code

}  // namespace rt::desc
