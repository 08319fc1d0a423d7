/*
 * Decodes each JPEG in turn with one turbojpeg handle, each into its own freshly mapped buffer, so
 * every picture pays its first-touch page faults during the decode.
 */
#include "serial_decode.h"

#include <sys/mman.h>
#include <turbojpeg.h>

#include <new>
#include <stdexcept>
#include <string>

namespace bench {

FreshBuffer::FreshBuffer(std::size_t bytes) : bytes_(bytes) {
    // A private anonymous mapping, whose pages the kernel zero-fills on first touch. A size of
    // zero fails here and is reported as bad_alloc.
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<unsigned char*>(p);
}

FreshBuffer::~FreshBuffer() { munmap(data_, bytes_); }

std::vector<std::unique_ptr<FreshBuffer>> decodeSerially(
    const std::vector<std::vector<std::uint8_t>>& files) {
    tjhandle handle = tjInitDecompress();
    if (!handle) throw std::runtime_error("cannot start the JPEG decoder");
    std::vector<std::unique_ptr<FreshBuffer>> pictures;
    for (const auto& file : files) {
        // turbojpeg takes a non-const pointer but does not write through it.
        auto* data = const_cast<unsigned char*>(file.data());
        const auto size = static_cast<unsigned long>(file.size());
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        if (tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colourspace) ||
            width <= 0 || height <= 0) {
            // Every early exit destroys the handle before throwing, since nothing else owns it.
            tjDestroy(handle);
            throw std::runtime_error("not a JPEG picture");
        }
        const int pitch = width * 4;
        // The buffer is stored before decoding, so it is still released with the vector if
        // decoding throws. For example, 640 x 480 gives a 2560-byte pitch and 1,228,800 bytes.
        auto& out = pictures.emplace_back(
            std::make_unique<FreshBuffer>(static_cast<std::size_t>(pitch) * height));
        if (tjDecompress2(handle, data, size, out->data(), width, pitch, height, TJPF_BGRX, 0)) {
            // The message is copied before tjDestroy, as it is read from the handle.
            const std::string why = tjGetErrorStr2(handle);
            tjDestroy(handle);
            throw std::runtime_error("JPEG picture cannot be decoded: " + why);
        }
    }
    tjDestroy(handle);
    return pictures;
}

}  // namespace bench
