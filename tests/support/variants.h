// Variant values of each numeric type, written short.
#pragma once

#include "variant/variant.h"

namespace support {

inline rt::Variant i16(std::int16_t v) { return rt::Variant(v); }
inline rt::Variant i32(std::int32_t v) { return rt::Variant(v); }
inline rt::Variant single(float v) { return rt::Variant(v); }

}  // namespace support
