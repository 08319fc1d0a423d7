/*
 * Serialises a Description into the byte format the reader parses, and checks the same rules on
 * the way out. write lays down the header and reserves the total size. It then writes the window
 * block and its children depth first with link bytes, and patches the total once the end mark is
 * written. Each block likewise reserves its size field and patches it after its closing byte.
 * blocksWritten_ counts blocks in writing order, so each control's index must equal its place in
 * that order, and control_ names the block being written for any error.
 */
#include "description_writer.h"

#include <bit>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "description_format.h"

namespace rt::desc {

namespace {

using format::hex;
using format::Layout;
using format::Link;

class DescriptionWriter {
public:
    std::vector<std::uint8_t> write(const Description& description) {
        writeHeader(description);
        const std::size_t totalAt = out_.size();
        // This placeholder is patched below. The total counts from this field to the end, its own
        // 4 bytes included, which matches the reader's check.
        u32(0);  // total size, filled in at the end
        writeBlock(description.form, ControlClass::Form);
        writeChildren(description.form);
        link(Link::End);
        // Patched after Link::End is written, so the end mark is counted.
        patch32(totalAt, out_.size() - totalAt, "total size");
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(const std::string& problem) const {
        // The offset is the number of bytes written so far, which is where the failing item would
        // have gone.
        throw DescriptionError(out_.size(), control_, "cannot write: " + problem);
    }

    void u8(std::uint8_t v) { out_.push_back(v); }
    // Writes little-endian: 0x1234 goes out as 0x34 then 0x12.
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i16(std::int16_t v) { u16(std::bit_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    template <class Bytes>
    void bytes(const Bytes& b) {
        out_.insert(out_.end(), b.begin(), b.end());
    }
    void link(Link l) { u8(static_cast<std::uint8_t>(l)); }

    // Checks that `length` fits a field whose largest value is `max`.
    void fits(std::size_t length, std::size_t max, const std::string& what) const {
        if (length > max) {
            fail(what + " " + std::to_string(length) + " is larger than its field allows (" +
                 std::to_string(max) + ")");
        }
    }
    void patch32(std::size_t at, std::size_t value, const std::string& what) {
        fits(value, std::numeric_limits<std::uint32_t>::max(), what);
        // Writes the low byte first; value has already passed the 32-bit limit, so no bits are
        // lost.
        for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    void writeHeader(const Description& description) {
        u8(format::kFirstByte);
        u8(format::kSecondByte);
        u16(format::kHeaderPartLength);
        const std::size_t count = countControls(description.form);
        // The count takes one byte, so more than 255 controls under the window cannot be written.
        fits(count, std::numeric_limits<std::uint8_t>::max(), "control count");
        u8(static_cast<std::uint8_t>(count));
        bytes(description.descriptionId);
        bytes(description.interfaceId);
        bytes(description.classId);
        // Appends the 36 zero reserved bytes that the reader requires.
        out_.resize(out_.size() + format::kReservedLength, 0);
    }

    // The controls under the window; the header does not count the window itself.
    static std::size_t countControls(const Control& window) {
        std::size_t count = 0;
        forEachControl(window, [&count](const Control&) { ++count; });
        return count - 1;
    }

    // A parent's children follow its block: 0x01 before the first, 0x03 before each further
    // one, each with its own children after its block, and 0x02 after the last.
    void writeChildren(const Control& parent) {
        // A leaf writes no link bytes at all, so an empty child list produces no 01/02 pair.
        if (parent.children.empty()) return;
        bool first = true;
        for (const Control& child : parent.children) {
            // Trace: a window with children A (which has child B) and C gives window, 01 A, 01 B,
            // 02, 03 C, 02, then write adds 04, the order readTree expects.
            link(first ? Link::FirstChild : Link::NextChild);
            first = false;
            writeBlock(child, std::nullopt);
            writeChildren(child);
        }
        link(Link::ParentEnds);
    }

    void writeBlock(const Control& control, std::optional<ControlClass> mustBe) {
        control_ = control.name;
        const std::size_t start = out_.size();
        u32(0);  // block size, filled in at the end
        writeBlockHead(control, mustBe);
        for (const Property& property : control.properties) writeProperty(control.cls, property);
        u8(format::kEndOfRecords);
        // The size counts from its own field through the closing 0xFF.
        patch32(start, out_.size() - start, "block size");
        control_.clear();
    }

    void writeBlockHead(const Control& control, std::optional<ControlClass> mustBe) {
        // Blocks are written depth first, so the window must have index 0 and each later control
        // the next number.
        if (control.index != blocksWritten_) {
            fail("index " + std::to_string(control.index) + " is not the control's place " +
                 std::to_string(blocksWritten_));
        }
        ++blocksWritten_;
        const auto classByte = static_cast<std::uint8_t>(control.cls);
        // Keeps the reader's rule: the window must be Form, and any other block must have a
        // control class.
        if (mustBe ? control.cls != *mustBe : !format::isControlClass(classByte)) {
            fail("class " + std::to_string(classByte) + " cannot stand here");
        }
        u8(control.index);
        fits(control.name.size(), std::numeric_limits<std::uint16_t>::max(), "name length");
        u16(static_cast<std::uint16_t>(control.name.size()));
        bytes(control.name);
        u8(format::kEndOfName);
        u8(classByte);
    }

    void writeProperty(ControlClass cls, const Property& property) {
        const auto layout = format::layoutOf(cls, property.code);
        if (!layout) {
            fail("class " + std::string(format::className(cls)) + " has no property code " +
                 hex(property.code));
        }
        // The variant's index must equal the layout's number, because the alternatives follow the
        // Layout order; an Int16 property holding a one-byte value fails here instead of being
        // written short.
        if (property.value.index() != static_cast<std::size_t>(*layout)) {
            fail("property " + hex(property.code) + " holds no " + format::layoutName(*layout) +
                 " value");
        }
        u8(property.code);
        // std::visit picks the writeValue overload by the type of the alternative held.
        std::visit([this](const auto& value) { writeValue(value); }, property.value);
    }

    void writeValue(std::uint8_t v) { u8(v); }
    void writeValue(std::uint16_t v) { u16(v); }
    void writeValue(std::uint32_t v) { u32(v); }
    void writeValue(const std::string& text) {
        fits(text.size(), std::numeric_limits<std::uint16_t>::max(), "text length");
        u16(static_cast<std::uint16_t>(text.size()));
        bytes(text);
        u8(format::kEndOfText);
    }
    void writeValue(const Rect16& r) {
        for (std::int16_t v : {r.left, r.top, r.width, r.height}) i16(v);
    }
    void writeValue(const Rect32& r) {
        for (std::int32_t v : {r.left, r.top, r.width, r.height}) i32(v);
    }
    void writeValue(const UserScale& s) {
        i16(s.mode);
        for (float v : {s.left, s.top, s.width, s.height}) f32(v);
    }
    void writeValue(const Colour& c) {
        // Rejected rather than masked, so the value written reads back as the same colour.
        if (c.rgb >> 24 != 0) fail("a colour's highest byte must be 0");
        u32(c.rgb);
    }
    void writeValue(const Font& f) {
        u8(f.version);
        u16(f.charset);
        u8(f.attributes);
        u16(f.weight);
        u32(f.size);
        fits(f.name.size(), std::numeric_limits<std::uint8_t>::max(), "font name length");
        u8(static_cast<std::uint8_t>(f.name.size()));
        bytes(f.name);
    }
    void writeValue(const PictureData& picture) {
        const std::span<const std::uint8_t> file = picture.bytes();
        // L covers the tag and the file-length field plus the file: a 100-byte file gives 108.
        const std::size_t length = file.size() + format::kPictureHeadLength;
        fits(length, std::numeric_limits<std::uint32_t>::max(), "picture record length");
        u32(static_cast<std::uint32_t>(length));
        bytes(format::kPictureTag);
        u32(static_cast<std::uint32_t>(file.size()));
        bytes(file);
    }

    std::vector<std::uint8_t> out_;
    std::string control_;
    std::size_t blocksWritten_ = 0;
};

}  // namespace

std::vector<std::uint8_t> writeDescription(const Description& description) {
    return DescriptionWriter().write(description);
}

}  // namespace rt::desc
