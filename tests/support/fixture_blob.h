// A small hand-built window description, with the model it stands for, for the reader and
// writer tests: a window holding a picture area (with one image holder inside) and a text field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "form_description.h"

namespace support {

// The fixture's bytes and the offsets of the fields that the malformed cases change.
struct Fixture {
    std::vector<std::uint8_t> bytes;
    std::size_t count, reserved, totalSize;
    std::size_t formBlock, formName, captionCode, captionLength, captionEnd, formClass;
    std::size_t linkAfterForm, imageBlock, imageIndex, imageClass;
    std::size_t pictureLength, pictureTag, pictureFileLength, hiddenCode;
    std::size_t closePicture, linkBeforeText, textClass, colour, fontNameLength;
    std::size_t endMark;
};

Fixture fixtureBlob();
// The description that fixtureBlob() stores.
rt::desc::Description fixtureDescription();

}  // namespace support
