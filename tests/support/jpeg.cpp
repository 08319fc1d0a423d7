/*
 * Compresses raw pixels into an in-memory JPEG with TurboJPEG, then copies the output into Bytes
 * and frees TurboJPEG's buffer on both the success and the failure path.
 */
#include "support/jpeg.h"

#include <memory>
#include <stdexcept>

namespace support {

Bytes writeJpeg(std::span<const unsigned char> pixels, int width, int height,
                const JpegEncoding& e) {
    // The unique_ptr destroys the compressor on every exit, the throw included.
    std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Pitch 0 lets TurboJPEG take the rows as tightly packed.
    if (!handle || tjCompress2(handle.get(), pixels.data(), width, 0, height, e.pixelFormat, &jpeg,
                               &size, e.subsampling, e.quality, e.flags) != 0) {
        tjFree(jpeg);
        throw std::runtime_error("cannot write a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " JPEG");
    }
    Bytes file(jpeg, jpeg + size);
    tjFree(jpeg);
    return file;
}

}  // namespace support
