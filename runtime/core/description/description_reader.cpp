/*
 * Turns stored description bytes into a Description, and fails with a DescriptionError that names
 * the offset and, inside a block, the control. DescriptionReader drives the parse: the header, the
 * total size, the root block, then the link bytes that place each further block in the tree. Every
 * read goes through one Cursor. Its limit is the data's end or, between enterBlock and leaveBlock,
 * the end that the block's size gives, so no length field can carry a read past either.
 * ValueReader decodes one property value on that same cursor. readDescription then copies the
 * picture files out of the input unless views were asked for.
 */
#include "description_reader.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "description_format.h"

namespace rt::desc {

namespace {

using format::hex;
using format::Layout;
using format::Link;

// Gives a count with the right noun for messages: 1 gives "1 byte", 3 gives "3 bytes".
std::string bytesText(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Reads little-endian fields from the description, never past its limit: the end of the data,
// or while a block is read, the end that the block's size gives.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t pos() const { return pos_; }
    // Counts the bytes from the position to the current limit: for a block ending at 130 with the
    // position at 120, this is 10.
    std::size_t left() const { return blockEnd_.value_or(data_.size()) - pos_; }

    // Both failure paths throw, so a caller can rely on no read following a failed check.
    [[noreturn]] void failAt(std::size_t offset, const std::string& problem) const {
        throw DescriptionError(offset, control_, problem);
    }
    [[noreturn]] void fail(const std::string& problem) const { failAt(pos_, problem); }

    // Names the control being read, for error messages.
    void setControl(std::string name) { control_ = std::move(name); }

    // Limits reading to the block that ends at `end` (not past the current limit).
    void enterBlock(std::size_t end) { blockEnd_ = end; }
    // Also clears the control name, so errors between blocks (link bytes, the end mark) name no
    // control.
    void leaveBlock() {
        blockEnd_.reset();
        control_.clear();
    }
    // Fails unless `n` more bytes are there to read.
    void need(std::size_t n, std::string_view what) const {
        // Comparing n with left() instead of adding n to the position means a huge length taken
        // from the data cannot wrap around.
        if (n <= left()) return;
        fail(std::string(what) + " needs " + bytesText(n) + ", but only " + std::to_string(left()) +
             " left " + region());
    }
    std::span<const std::uint8_t> bytes(std::size_t n, std::string_view what) {
        need(n, what);
        // need has already checked the range, so the subspan stays inside both the data and the
        // block.
        auto taken = data_.subspan(pos_, n);
        pos_ += n;
        return taken;
    }
    std::uint8_t u8(std::string_view what) { return bytes(1, what)[0]; }
    std::uint16_t u16(std::string_view what) {
        auto b = bytes(2, what);
        // Takes the lowest byte first: the bytes 0x34 0x12 give 0x1234.
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t u32(std::string_view what) {
        auto b = bytes(4, what);
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    }
    // The signed and float reads reuse the unsigned reads and reinterpret the bits unchanged, so
    // 0xFFFF reads as -1.
    std::int16_t i16(std::string_view what) { return std::bit_cast<std::int16_t>(u16(what)); }
    std::int32_t i32(std::string_view what) { return std::bit_cast<std::int32_t>(u32(what)); }
    float f32(std::string_view what) { return std::bit_cast<float>(u32(what)); }

    // Reads one byte that must be `expected`.
    void expect(std::uint8_t expected, std::string_view what) {
        // The offset is taken before the read, so the error points at the mismatched byte rather
        // than the one after it.
        const std::size_t at = pos_;
        const std::uint8_t got = u8(what);
        if (got != expected) {
            failAt(at, std::string(what) + " is " + hex(got) + ", not " + hex(expected));
        }
    }

private:
    std::string region() const {
        if (!blockEnd_) return "in the description";
        return "in the block, whose size ends it at byte " + std::to_string(*blockEnd_);
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::optional<std::size_t> blockEnd_;  // where the block being read ends; none outside one
    std::string control_;
};

// Reads one property value of a given layout; `what` names the property in errors.
class ValueReader {
public:
    // Holds a reference to the reader's cursor, so values are read at its position and within its
    // block limit.
    ValueReader(Cursor& in, std::string what) : in_(in), what_(std::move(what)) {}

    // Each case returns the type of the PropertyValue alternative whose index equals the layout's
    // number, the order that the format header requires.
    PropertyValue read(Layout layout) {
        switch (layout) {
            case Layout::Byte:
                return in_.u8(what_);
            case Layout::Int16:
                return in_.u16(what_);
            case Layout::Int32:
                return in_.u32(what_);
            case Layout::Text:
                return text();
            case Layout::Rect:
                return rect();
            case Layout::ClientRect:
                return clientRect();
            case Layout::UserScale:
                return userScale();
            case Layout::Colour:
                return colour();
            case Layout::Font:
                return font();
            case Layout::Picture:
                return picture();
        }
        // Reached only by a layout value outside the enumerators; fail throws, so the function
        // never returns without a value.
        in_.fail(what_ + " has a layout the reader does not know");
    }

private:
    std::string text() {
        // Text is a 16-bit length, that many bytes, then a 0 byte that the length does not count:
        // "OK" is stored as 02 00 'O' 'K' 00.
        const std::uint16_t length = in_.u16(what_ + ", text length");
        auto chars = in_.bytes(length, what_ + ", text");
        in_.expect(format::kEndOfText, what_ + ", end of text");
        return {chars.begin(), chars.end()};
    }
    Rect16 rect() {
        const std::int16_t left = in_.i16(what_), top = in_.i16(what_);
        const std::int16_t width = in_.i16(what_), height = in_.i16(what_);
        return {left, top, width, height};
    }
    Rect32 clientRect() {
        const std::int32_t left = in_.i32(what_), top = in_.i32(what_);
        const std::int32_t width = in_.i32(what_), height = in_.i32(what_);
        return {left, top, width, height};
    }
    UserScale userScale() {
        UserScale s;
        s.mode = in_.i16(what_ + ", scale mode");
        s.left = in_.f32(what_);
        s.top = in_.f32(what_);
        s.width = in_.f32(what_);
        s.height = in_.f32(what_);
        return s;
    }
    Colour colour() {
        const std::size_t at = in_.pos();
        const std::uint32_t rgb = in_.u32(what_);
        // The highest byte is checked rather than masked, so a value such as 0x01000000 fails at
        // the field's start; the writer keeps the same rule.
        if (rgb >> 24 != 0) in_.failAt(at, what_ + ": the colour's highest byte is not 0");
        return Colour{rgb};
    }
    Font font() {
        Font f;
        f.version = in_.u8(what_ + ", font version");
        f.charset = in_.u16(what_ + ", character set");
        f.attributes = in_.u8(what_ + ", font attributes");
        f.weight = in_.u16(what_ + ", font weight");
        f.size = in_.u32(what_ + ", font size");
        // The name's length takes one byte, so a font name holds at most 255 characters, and no
        // terminator follows it.
        const std::uint8_t length = in_.u8(what_ + ", font name length");
        auto name = in_.bytes(length, what_ + ", font name");
        f.name.assign(name.begin(), name.end());
        return f;
    }
    PictureData picture() {
        const std::size_t at = in_.pos();
        const std::uint32_t length = in_.u32(what_ + ", picture record length");
        // L counts the tag and the file-length field (8 bytes) plus the file, but not its own 4
        // bytes.
        if (length < format::kPictureHeadLength) {
            in_.failAt(at, what_ + ": picture record length " + std::to_string(length) +
                               " is too short for its tag and file length");
        }
        // Checks that the whole record is there before reading any of it, so a truncated record
        // fails with its full length named.
        in_.need(length, what_ + ", picture record");
        const std::size_t tagAt = in_.pos();
        auto tag = in_.bytes(format::kPictureTag.size(), what_ + ", picture tag");
        if (!std::equal(tag.begin(), tag.end(), format::kPictureTag.begin())) {
            in_.failAt(tagAt, what_ + ": picture tag is not \"lt\" and two 0 bytes");
        }
        const std::size_t fileLengthAt = in_.pos();
        const std::uint32_t fileLength = in_.u32(what_ + ", picture file length");
        // For example, a 100-byte file gives L = 108 and a file length of 100; any other pair
        // fails here.
        if (fileLength != length - format::kPictureHeadLength) {
            in_.failAt(fileLengthAt, what_ + ": picture file length " + std::to_string(fileLength) +
                                         " is not the record length " + std::to_string(length) +
                                         " less 8");
        }
        auto file = in_.bytes(fileLength, what_ + ", picture file");
        // The view points into the input bytes, and the owned copy starts empty.
        return PictureData{{}, file};  // a view; readDescription copies it unless told not to
    }

    Cursor& in_;
    std::string what_;
};

// Reads a whole description: header, the root block, then link bytes and control blocks.
class DescriptionReader {
public:
    // Each reader serves one input once, because read moves description_ out.
    explicit DescriptionReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    Description read() {
        readHeader();
        readTotalSize();
        // The root has index 0 and must have class Form; the controls then take indices from 1
        // onwards.
        description_.form = readBlock(0, ControlClass::Form);
        readTree();
        // readTotalSize has already tied the total to the data's end, so bytes left over here mean
        // the end mark came early.
        if (in_.left() != 0) {
            in_.fail(bytesText(in_.left()) + " after the end mark " +
                     hex(static_cast<unsigned>(Link::End)));
        }
        return std::move(description_);
    }

private:
    void readHeader() {
        in_.expect(format::kFirstByte, "first byte");
        in_.expect(format::kSecondByte, "second byte");
        const std::size_t at = in_.pos();
        // The header length counts the control-count byte and the three 16-byte identifiers: 1 +
        // 48 = 49.
        const std::uint16_t partLength = in_.u16("header length");
        if (partLength != format::kHeaderPartLength) {
            in_.failAt(at, "header length is " + std::to_string(partLength) + ", not " +
                               std::to_string(format::kHeaderPartLength));
        }
        // Kept so that it can be checked against the blocks actually found, in addChild and
        // finishTree.
        controlCount_ = in_.u8("control count");
        readGuid(description_.descriptionId, "description identifier");
        readGuid(description_.interfaceId, "interface identifier");
        readGuid(description_.classId, "class identifier");
        // Each of the 36 reserved bytes must be 0; a nonzero byte fails at its own offset.
        for (std::size_t i = 0; i < format::kReservedLength; ++i) in_.expect(0, "reserved byte");
    }

    void readGuid(Guid& guid, std::string_view what) {
        auto b = in_.bytes(guid.size(), what);
        std::copy(b.begin(), b.end(), guid.begin());
    }

    // The total size counts from its own field to the end: it must end exactly at the data's end.
    void readTotalSize() {
        const std::size_t at = in_.pos();
        // Taken before the field is read, so the total includes its own 4 bytes: with 500 bytes of
        // data and the field at offset 89, the total must be 411.
        const std::size_t there = in_.left();
        const std::uint32_t total = in_.u32("total size");
        if (total != there) {
            in_.failAt(at, "total size is " + std::to_string(total) + ", but " +
                               std::to_string(there) + " bytes are there from its field on");
        }
    }

    // Reads one block, from its size field to its closing byte, with the given index and
    // either class Form (the root) or a control class.
    Control readBlock(std::size_t expectedIndex, std::optional<ControlClass> mustBe) {
        const std::size_t start = in_.pos();
        const std::uint32_t size = in_.u32("block size");
        // available is the whole room from the size field to the current limit: the 4 bytes just
        // read plus what is left.
        const std::size_t available = in_.pos() - start + in_.left();
        // A size below 4 cannot even cover its own field, and one above available would run past
        // the limit. For example, a size of 30 at offset 100 confines the block to bytes 100 to
        // 129.
        if (size < in_.pos() - start || size > available) {
            in_.failAt(start, "block size " + std::to_string(size) + " does not fit: " +
                                  std::to_string(available) + " bytes are left");
        }
        // From here on, every read (property values included) stops at the block's end, so a bad
        // length inside a block fails instead of eating into the next one.
        in_.enterBlock(start + size);
        Control control = readBlockHead(expectedIndex, mustBe);
        readRecords(control);
        // The closing 0xFF must be the block's last byte; a block whose size is longer than its
        // records fails here.
        if (in_.left() != 0) {
            in_.fail("the block closes here, but its size " + std::to_string(size) +
                     " ends it at byte " + std::to_string(start + size));
        }
        // Reached only after the checks pass; the next link byte is then read against the data's
        // end again.
        in_.leaveBlock();
        return control;
    }

    Control readBlockHead(std::size_t expectedIndex, std::optional<ControlClass> mustBe) {
        Control control;
        const std::size_t indexAt = in_.pos();
        control.index = in_.u8("control index");
        if (control.index != expectedIndex) {
            in_.failAt(indexAt, "control index is " + std::to_string(control.index) +
                                    ", but the block's place gives " +
                                    std::to_string(expectedIndex));
        }
        const std::uint16_t nameLength = in_.u16("name length");
        auto name = in_.bytes(nameLength, "name");
        control.name.assign(name.begin(), name.end());
        in_.expect(format::kEndOfName, "end of name");
        // Set only after the name is read, so errors before that point carry no control name.
        in_.setControl(control.name);
        control.cls = readClass(mustBe);
        return control;
    }

    ControlClass readClass(std::optional<ControlClass> mustBe) {
        const std::size_t at = in_.pos();
        const std::uint8_t classByte = in_.u8("class");
        const auto cls = static_cast<ControlClass>(classByte);
        // The root's class must match mustBe exactly, while a control block may carry any class
        // that isControlClass accepts, which excludes Form.
        if (mustBe ? cls != *mustBe : !format::isControlClass(classByte)) {
            in_.failAt(at, "class " + std::to_string(classByte) + " cannot stand here; " +
                               (mustBe ? std::string("the window's block has class ") +
                                             std::to_string(static_cast<int>(*mustBe))
                                       : std::string("a control is a PictureBox (0), TextBox (2) "
                                                     "or Image (24)")));
        }
        return cls;
    }

    void readRecords(Control& control) {
        for (;;) {
            const std::size_t at = in_.pos();
            // A code of 0xFF is taken as the end before any lookup, so no property can use that
            // code.
            const std::uint8_t code = in_.u8("property code or end of block");
            if (code == format::kEndOfRecords) return;
            // The layout comes from the class read in the block head, so the code alone does not
            // decide how many bytes follow.
            const auto layout = format::layoutOf(control.cls, code);
            if (!layout) {
                in_.failAt(at, "unknown property code " + hex(code) + " for class " +
                                   format::className(control.cls));
            }
            const std::string what =
                "property " + hex(code) + " (" + format::layoutName(*layout) + ")";
            // Properties keep their stored order, and a repeated code is stored again rather than
            // merged.
            control.properties.push_back({code, ValueReader(in_, what).read(*layout)});
        }
    }

    // Follows the link bytes after the root block, placing each control block under its parent.
    void readTree() {
        std::vector<Control*> parents;  // the current parent is the last
        // Starts true so that the window block may take a first child. ParentEnds clears it, so
        // 0x01 cannot reopen a control whose children are already closed.
        bool afterBlock = true;         // whether the previous item was a block
        Control* last = &description_.form;
        for (;;) {
            const std::size_t at = in_.pos();
            const std::uint8_t link = in_.u8("link byte");
            switch (static_cast<Link>(link)) {
                // Trace: window, 01 A, 01 B, 02, 03 C, 02, 04 puts A and C under the window and B
                // under A, and gives them indices 1, 2 and 3.
                case Link::FirstChild:
                    if (!afterBlock) in_.failAt(at, "link 0x01 must follow a block");
                    parents.push_back(last);
                    break;
                case Link::NextChild:
                    if (parents.empty()) in_.failAt(at, "link 0x03 with no parent open");
                    break;
                case Link::ParentEnds:
                    if (parents.empty()) in_.failAt(at, "link 0x02 with no parent open");
                    parents.pop_back();
                    afterBlock = false;
                    // Adds no block: after 0x02 the next byte is another link byte.
                    continue;
                case Link::End:
                    finishTree(at, parents);
                    return;
                default:
                    in_.failAt(at, "link byte " + hex(link) + " is none of 0x01 to 0x04");
            }
            // Both 0x01 and 0x03 fall through to here, so a block follows each of them, and it
            // goes under the top of the stack.
            last = &addChild(*parents.back(), at);
            afterBlock = true;
        }
    }

    Control& addChild(Control& parent, std::size_t linkAt) {
        // Checked before the block is read, so an extra block fails at its link byte.
        if (controlsRead_ == controlCount_) {
            in_.failAt(linkAt, "a control block beyond the header's count of " +
                                   std::to_string(controlCount_));
        }
        // The pre-increment numbers blocks in reading order, 1 for the first control, because the
        // window took 0.
        parent.children.push_back(readBlock(++controlsRead_, std::nullopt));
        // A control stays on the stack only while its own children are read; its next sibling is
        // added to the parent's vector only after 0x02 pops it.
        return parent.children.back();
    }

    void finishTree(std::size_t at, const std::vector<Control*>& parents) {
        // An end mark with a parent still open means a 0x02 is missing: each 0x01 needs its
        // closing 0x02 first.
        if (!parents.empty()) {
            in_.failAt(
                at, "end mark while the children of '" + parents.back()->name + "' are still open");
        }
        // Fewer blocks than counted fail here; more blocks than counted have already failed in
        // addChild.
        if (controlsRead_ != controlCount_) {
            in_.failAt(at, "the header counts " + std::to_string(controlCount_) +
                               " controls, but " + std::to_string(controlsRead_) + " are there");
        }
    }

    Cursor in_;
    Description description_;
    std::size_t controlCount_ = 0;
    std::size_t controlsRead_ = 0;
};

}  // namespace

// Copying happens after the whole parse, so malformed input throws before any file is copied.
Description readDescription(std::span<const std::uint8_t> bytes, PictureFiles pictures) {
    Description d = DescriptionReader(bytes).read();
    if (pictures == PictureFiles::Copied) {
        forEachPicture(d.form, [](Control&, PictureData& picture) {
            // Copies the viewed bytes into the picture's own storage and clears the view, so that
            // nothing points into `bytes` any longer.
            picture.file.assign(picture.view.begin(), picture.view.end());
            picture.view = {};
        });
    }
    return d;
}

}  // namespace rt::desc
