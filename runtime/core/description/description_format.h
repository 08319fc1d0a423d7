// The byte format of the window description, shared by its reader and its writer: the fixed
// bytes of the header and of the control blocks, the link bytes, and the one table that says
// which value layout each property code of each class has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "form_description.h"

namespace rt::desc::format {

// All integers are little-endian.
inline constexpr std::uint8_t kFirstByte = 0xFF;
inline constexpr std::uint8_t kSecondByte = 0xCC;
inline constexpr std::uint16_t kHeaderPartLength = 49;  // count byte + three identifiers
inline constexpr std::size_t kReservedLength = 36;      // zero bytes after the identifiers
inline constexpr std::uint8_t kEndOfRecords = 0xFF;     // closes every block
inline constexpr std::uint8_t kEndOfName = 0x00;
inline constexpr std::uint8_t kEndOfText = 0x00;
// A picture record: 32-bit L, this tag, 32-bit file length (L - 8), the file.
inline constexpr std::array<std::uint8_t, 4> kPictureTag = {'l', 't', 0, 0};
inline constexpr std::uint32_t kPictureHeadLength = 8;  // tag + file length, counted in L

// The byte before each control block, and the closing bytes, give the nesting.
enum class Link : std::uint8_t {
    FirstChild = 0x01,  // the next block is the first child of the block read last
    ParentEnds = 0x02,  // the current parent has no more children; its parent becomes current
    NextChild = 0x03,   // the next block is one more child of the current parent
    End = 0x04,         // end of the description
};

// How a property's value is stored. The order is that of PropertyValue's alternatives, so a
// layout's number is the index of the alternative that holds its value.
enum class Layout : std::uint8_t {
    Byte,        // 1 byte
    Int16,       // 2 bytes
    Int32,       // 4 bytes
    Text,        // 16-bit length n, n characters, a 0 byte
    Rect,        // four signed 16-bit numbers: left, top, width, height (twips)
    ClientRect,  // four signed 32-bit numbers: left, top, width, height (twips)
    UserScale,   // 16-bit mode, four single-precision numbers: left, top, width, height
    Colour,      // 32-bit: red, green, blue from the lowest byte; the highest byte 0
    Font,        // version, charset, attributes, weight, size, 8-bit name length, name
    Picture,     // 32-bit L, tag "lt\0\0", 32-bit file length L - 8, the file
};

// The layout of property `code` in a block of class `cls`; nothing for a code the class lacks.
std::optional<Layout> layoutOf(ControlClass cls, std::uint8_t code);

// Whether `classByte` names a class that a control block may carry (Form is only the root's).
bool isControlClass(std::uint8_t classByte);

// Names and numbers for error messages.
const char* className(ControlClass cls);
std::string hex(unsigned value);  // "0x0B"
const char* layoutName(Layout layout);

}  // namespace rt::desc::format
