// A small hand-built window description, with the model it stands for, for the reader and
// writer tests: a window holding a picture area (with one image holder inside) and a text field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "form_description.h"

// Appends little-endian fields; keeps hand-built blobs readable.
struct ByteBuilder {
    std::vector<std::uint8_t> bytes;

    std::size_t here() const { return bytes.size(); }
    ByteBuilder& raw(std::initializer_list<std::uint8_t> values);
    ByteBuilder& u16(std::uint16_t v);
    ByteBuilder& u32(std::uint32_t v);
    ByteBuilder& i16(std::int16_t v) { return u16(static_cast<std::uint16_t>(v)); }
    ByteBuilder& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    ByteBuilder& chars(std::string_view text);
    ByteBuilder& zeros(std::size_t n);
};

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at);
void write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

// The fixture's bytes and the offsets of the fields that the malformed cases change.
struct Fixture {
    std::vector<std::uint8_t> bytes;
    std::size_t count, reserved, totalSize;
    std::size_t formBlock, formName, captionCode, captionLength, captionEnd, formClass;
    std::size_t linkAfterForm, pictureBlock, imageBlock, imageIndex, imageClass;
    std::size_t pictureLength, pictureTag, pictureFileLength, hiddenCode;
    std::size_t closePicture, linkBeforeText, textBlock, textClass, colour, fontNameLength;
    std::size_t closeForm, endMark;
};

Fixture fixtureBlob();
// The description that fixtureBlob() stores.
rt::desc::Description fixtureDescription();
