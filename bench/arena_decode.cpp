/*
 * Decodes a set of same-sized JPEG files in parallel into one anonymous mapping, each picture at a
 * fixed offset from a start aligned to 2 MiB. decodeIntoOneBlock reads the first file's size, then
 * sizes and aligns the block. It then runs decodeShare on the calling thread and on helper
 * threads. Each worker claims the next file index from a shared atomic counter and decodes that
 * file into picture(i). Failures are only flagged while the workers run, and become one exception
 * after every worker has joined.
 */
#include "arena_decode.h"

#include <sys/mman.h>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

// 2 << 20 is 2,097,152 bytes, the 2 MiB huge-page size, used both as padding and as the alignment.
constexpr std::size_t kHugePage = 2 << 20;

std::pair<int, int> pictureSize(std::span<const std::uint8_t> file) {
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    const bool bad = !handle || tjDecompressHeader3(handle, const_cast<unsigned char*>(file.data()),
                                                    static_cast<unsigned long>(file.size()), &width,
                                                    &height, &subsampling, &colourspace);
    if (handle) tjDestroy(handle);
    if (bad || width <= 0 || height <= 0) throw std::runtime_error("not a JPEG picture");
    return {width, height};
}

// Worker loop: fetch_add hands each index to exactly one thread, so no two threads write the same
// picture. A failing file sets the flag, and the loop goes on to the next index rather than
// stopping.
void decodeShare(const std::vector<std::span<const std::uint8_t>>& files, const PictureBlock& block,
                 std::atomic<std::size_t>& next, std::atomic<bool>& failed) {
    tjhandle handle = tjInitDecompress();
    for (std::size_t i; handle && (i = next.fetch_add(1)) < files.size();) {
        auto* data = const_cast<unsigned char*>(files[i].data());
        const auto size = static_cast<unsigned long>(files[i].size());
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        if (tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colourspace) ||
            width != block.width || height != block.height ||
            tjDecompress2(handle, data, size, block.picture(i), width, width * 4, height, TJPF_BGRX, 0))
            failed = true;
    }
    if (!handle) failed = true;
    if (handle) tjDestroy(handle);
}

}  // namespace

std::shared_ptr<PictureBlock> decodeIntoOneBlock(
    const std::vector<std::span<const std::uint8_t>>& files, bool hugePages) {
    if (files.empty()) throw std::runtime_error("no pictures");
    const auto [width, height] = pictureSize(files.front());
    const std::size_t bytes = std::size_t{4} * width * height * files.size();
    // Room to start the pictures on a huge-page boundary.
    auto block = std::make_shared<PictureBlock>(bytes + kHugePage);
    const auto start = reinterpret_cast<std::uintptr_t>(block->memory.data());
    // Rounds up to the next 2 MiB boundary: a start of 0x1000 gives (0x1000 + 0x1FFFFF) &
    // ~0x1FFFFF = 0x200000. The extra kHugePage bytes allocated above keep all pictures inside the
    // block after this shift.
    block->first = reinterpret_cast<unsigned char*>((start + kHugePage - 1) & ~(kHugePage - 1));
    block->width = width, block->height = height;
    if (hugePages) madvise(block->first, bytes, MADV_HUGEPAGE);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    // One thread per core, but never more threads than files: 8 cores and 36 files give 8 threads,
    // the caller plus 7 helpers, while 3 files give 3.
    const auto threads =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), files.size());
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back([&] { decodeShare(files, *block, next, failed); });
        decodeShare(files, *block, next, failed);
    }
    // The helpers are jthreads and are joined when the scope above closes. By here every index has
    // been handled, and the by-reference captures are no longer in use.
    if (failed) throw std::runtime_error("a frame does not decode at the first frame's size");
    return block;
}

}  // namespace bench
