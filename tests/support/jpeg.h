// Small JPEG files for the tests, written with TurboJPEG.
#pragma once

#include <turbojpeg.h>

#include <span>

#include "support/bytes.h"

namespace support {

struct JpegEncoding {
    TJPF pixelFormat = TJPF_RGB;  // of the pixels handed in
    TJSAMP subsampling = TJSAMP_420;
    int quality = 75;
    int flags = 0;  // TJFLAG_PROGRESSIVE, ...
};

// `pixels`: width x height pixels in the encoding's pixel format, row after row. Throws
// std::runtime_error if TurboJPEG refuses them.
Bytes writeJpeg(std::span<const unsigned char> pixels, int width, int height,
                const JpegEncoding& encoding = {});

}  // namespace support
