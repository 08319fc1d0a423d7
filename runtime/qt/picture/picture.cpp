#include "picture/picture.h"

#include <sys/mman.h>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace rt {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPictureAlignment = 64;  // each picture starts on a cache line
constexpr int kBytesPerPixel = 4;              // Format_RGB32

struct Decompressor {
    tjhandle handle = tjInitDecompress();
    ~Decompressor() {
        if (handle) tjDestroy(handle);
    }
    std::string error() const { return tjGetErrorStr2(handle); }
};

// turbojpeg takes a non-const pointer but does not write through it.
unsigned char* jpegData(std::span<const std::uint8_t> file) {
    return const_cast<unsigned char*>(file.data());
}

QSize pictureSize(Decompressor& d, std::span<const std::uint8_t> file, std::size_t index) {
    if (!d.handle) throw PictureError(index, "cannot start the JPEG decoder");
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (file.empty() ||
        tjDecompressHeader3(d.handle, jpegData(file), static_cast<unsigned long>(file.size()),
                            &width, &height, &subsampling, &colourspace) != 0)
        throw PictureError(index, "not a JPEG picture: " + d.error());
    // The header reader takes a datastream of tables alone as valid and gives no size.
    if (width == 0 && height == 0)
        throw PictureError(index, "not a JPEG picture: it holds no image");
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        throw PictureError(index, "picture size " + std::to_string(width) + " x " +
                                      std::to_string(height) + " out of range");
    return {width, height};
}

// One anonymous mapping for many pictures. Its whole huge pages are asked for as such; the
// tail keeps small pages, so no memory is wasted on a part-used huge page.
class PictureMemory {
public:
    explicit PictureMemory(std::size_t bytes) : length_(bytes + kHugePage) {
        base_ = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base_ == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(base_);
        first_ = reinterpret_cast<unsigned char*>((start + kHugePage - 1) & ~(kHugePage - 1));
        if (const std::size_t whole = bytes / kHugePage * kHugePage)
            madvise(first_, whole, MADV_HUGEPAGE);  // a hint: without it, small pages
    }
    ~PictureMemory() { munmap(base_, length_); }
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;
    unsigned char* at(std::size_t offset) const { return first_ + offset; }

private:
    void* base_;
    std::size_t length_;
    unsigned char* first_;
};

// Runs work(i) for every index on all cores; the failure of the lowest index is rethrown.
template <class Work>
void forEachOnAllCores(std::size_t count, Work work) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    std::size_t failedAt = count;
    auto worker = [&] {
        Decompressor d;
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                work(d, i);
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (i < failedAt) failedAt = i, failure = std::current_exception();
            }
        }
    };
    const auto cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min<std::size_t>(cores, count) - (count ? 1 : 0);
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(worker);
        worker();  // this thread works too
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

DecodedPictureRef decodeJpeg(std::span<const std::uint8_t> file) {
    return decodeJpegs({file}).front();
}

std::vector<DecodedPictureRef> decodeJpegs(
    const std::vector<std::span<const std::uint8_t>>& files) {
    // The sizes first, so that every picture has its place in one block.
    std::vector<QSize> sizes(files.size());
    std::vector<std::size_t> offsets(files.size());
    std::size_t total = 0;
    Decompressor headers;
    for (std::size_t i = 0; i < files.size(); ++i) {
        sizes[i] = pictureSize(headers, files[i], i);
        offsets[i] = total;
        const auto bytes = std::size_t{kBytesPerPixel} * sizes[i].width() * sizes[i].height();
        total += (bytes + kPictureAlignment - 1) / kPictureAlignment * kPictureAlignment;
    }
    std::shared_ptr<const PictureMemory> memory;
    try {
        memory = std::make_shared<const PictureMemory>(total);
    } catch (const std::bad_alloc&) {
        throw PictureError(0, "out of memory for the pictures");
    }
    forEachOnAllCores(files.size(), [&](Decompressor& d, std::size_t i) {
        const int width = sizes[i].width(), height = sizes[i].height();
        // Format_RGB32 is B, G, R, X in memory on a little-endian machine.
        if (tjDecompress2(d.handle, jpegData(files[i]), static_cast<unsigned long>(files[i].size()),
                          memory->at(offsets[i]), width, width * kBytesPerPixel, height, TJPF_BGRX,
                          0) != 0)
            throw PictureError(i, "JPEG picture cannot be decoded: " + d.error());
    });
    std::vector<DecodedPictureRef> pictures;
    pictures.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QImage image(memory->at(offsets[i]), sizes[i].width(), sizes[i].height(),
                           qsizetype{kBytesPerPixel} * sizes[i].width(), QImage::Format_RGB32);
        pictures.push_back(std::make_shared<const DecodedPicture>(image, memory));
    }
    return pictures;
}

}  // namespace rt
