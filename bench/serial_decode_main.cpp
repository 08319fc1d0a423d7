// Decodes the 36 stored frames once, serially, into fresh buffers, and prints how long the
// decode took in milliseconds; the bench scripts run it beside the start-up probe.
#include <chrono>
#include <cstdio>
#include <exception>

#include "serial_decode.h"
#include "stored_frames.h"

int main() try {
    const auto files = bench::storedFrames();
    const auto start = std::chrono::steady_clock::now();
    const auto pictures = bench::decodeSerially(files);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("serial_decode_ms=%.3f frames=%zu\n", took.count(), pictures.size());
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "serial-decode: %s\n", e.what());
    return 1;
}
