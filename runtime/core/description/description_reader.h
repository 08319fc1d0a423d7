// Reading a window description from its stored bytes.
#pragma once

#include <cstdint>
#include <span>

#include "description_error.h"
#include "form_description.h"

namespace rt::desc {

// Whether the pictures of a read description are copies of their own or views into the bytes
// read (which must then outlive the views).
enum class PictureFiles { Copied, Viewed };

// Reads the window description held in `bytes`, checking as it goes: the header's fixed bytes,
// every length, count and block size against what is left, each block ending where its size
// says, each link byte, each property code against its class, each picture record's lengths and
// tag, the header's control count, and that the total size ends at the closing end mark with
// nothing after it. Returns the description with its own copies of the picture files, after
// which `bytes` may be freed, or with views into `bytes` (PictureFiles::Viewed). Throws
// DescriptionError, saying where and what, on any malformed input; never reads outside `bytes`.
Description readDescription(std::span<const std::uint8_t> bytes,
                            PictureFiles pictures = PictureFiles::Copied);

}  // namespace rt::desc
