// libFuzzer target for the window description's reader: any bytes are either read or refused
// with a DescriptionError; anything else (a crash, a sanitizer report, another exception) is a
// fault. What is read must write back to the same bytes.
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
//     -I runtime/description tests/fuzz/description_fuzz.cpp runtime/description/*.cpp \
//     -o description_fuzz && ./description_fuzz
#include <cstdint>
#include <cstdlib>
#include <span>

#include "description_reader.h"
#include "description_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    rt::desc::Description description;
    try {
        description = rt::desc::readDescription(bytes);
    } catch (const rt::desc::DescriptionError&) {
        return 0;
    }
    const auto written = rt::desc::writeDescription(description);
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) std::abort();
    return 0;
}
