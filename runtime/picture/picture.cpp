/*
 * Decodes JPEG files into shared pictures backed by QImage, using the TurboJPEG decoder.
 * decodeJpegs spreads many files over this thread and helper threads. Each thread claims indices
 * from one atomic counter and uses its own decoder, and the failure with the lowest index is
 * rethrown.
 */
#include "picture/picture.h"

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace rt {
namespace {

struct Decompressor {
    tjhandle handle = tjInitDecompress();
    ~Decompressor() {
        if (handle) tjDestroy(handle);
    }
    // The message is per handle, so threads with their own decoders do not share one.
    std::string error() const { return tjGetErrorStr2(handle); }
};

// index only names the file in a PictureError.
PictureRef decodeWith(Decompressor& d, std::span<const std::uint8_t> file, std::size_t index) {
    if (!d.handle) throw PictureError(index, "cannot start the JPEG decoder");
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // turbojpeg takes a non-const pointer but does not write through it.
    auto* data = const_cast<unsigned char*>(file.data());
    const auto size = static_cast<unsigned long>(file.size());
    if (file.empty() || tjDecompressHeader3(d.handle, data, size, &width, &height, &subsampling,
                                            &colourspace) != 0)
        throw PictureError(index, "not a JPEG picture: " + d.error());
    // The header reader takes a datastream of tables alone as valid and gives no size.
    if (width == 0 && height == 0) throw PictureError(index, "not a JPEG picture: it holds no image");
    // The header is read before anything is allocated, so a size past kMaxPictureSide is refused
    // without asking for its memory.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        throw PictureError(index, "picture size " + std::to_string(width) + " x " +
                                      std::to_string(height) + " out of range");
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw PictureError(index, "out of memory for the picture");
    // Format_RGB32 is B, G, R, X in memory on a little-endian machine.
    if (tjDecompress2(d.handle, data, size, image.bits(), width,
                      static_cast<int>(image.bytesPerLine()), height, TJPF_BGRX, 0) != 0)
        throw PictureError(index, "JPEG picture cannot be decoded: " + d.error());
    return std::make_shared<const Picture>(std::move(image));
}

}  // namespace

PictureRef decodeJpeg(std::span<const std::uint8_t> file) {
    Decompressor d;
    return decodeWith(d, file, 0);
}

std::vector<PictureRef> decodeJpegs(const std::vector<std::span<const std::uint8_t>>& files) {
    std::vector<PictureRef> pictures(files.size());
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    std::size_t failedAt = files.size();

    auto work = [&] {
        Decompressor d;
        // fetch_add hands each index to exactly one thread, so pictures[i] is written without a
        // lock. A failure does not stop the loop; the remaining files are still decoded.
        for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
            try {
                pictures[i] = decodeWith(d, files[i], i);
            } catch (...) {
                std::lock_guard lock(failureLock);
                // Keeping the lowest failing index makes the rethrown error the one an in-order
                // decode would hit first, whatever the thread timing.
                if (i < failedAt) failedAt = i, failure = std::current_exception();
            }
        }
    };
    const auto cores = std::max(1u, std::thread::hardware_concurrency());
    // For example, 8 cores and 3 files give 2 helpers plus this thread; no files give no helpers.
    const auto helpers = std::min<std::size_t>(cores, files.size()) - (files.empty() ? 0 : 1);
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();  // this thread decodes too
    // Destroying the jthreads joins them, so every result and failure is in place before they are
    // read.
    threads.clear();
    if (failure) std::rethrow_exception(failure);
    return pictures;
}

}  // namespace rt
