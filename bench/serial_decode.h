// The yardstick of start-up: the 36 frames decoded one after another on one thread with
// libjpeg-turbo, each into a fresh buffer that has never been touched, as at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

// A block of fresh pages straight from the kernel: its first write faults every page in,
// as the first write into a newly allocated picture does in a new process.
class FreshBuffer {
public:
    explicit FreshBuffer(std::size_t bytes);
    ~FreshBuffer();
    FreshBuffer(const FreshBuffer&) = delete;
    FreshBuffer& operator=(const FreshBuffer&) = delete;
    unsigned char* data() const { return data_; }

private:
    unsigned char* data_;
    std::size_t bytes_;
};

// Decodes every file to 32-bit BGRX pixels into fresh buffers, serially; the pictures are
// kept until the result is dropped. std::runtime_error if a file does not decode.
std::vector<std::unique_ptr<FreshBuffer>> decodeSerially(
    const std::vector<std::vector<std::uint8_t>>& files);

}  // namespace bench
