// libFuzzer target for picture decoding through the runtime: any bytes as a JPEG file, alone
// and carried by a window's image holders. Built by scripts/fuzz.sh.
#include <cstdio>
#include <cstdlib>

#include "input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fault = fuzzcheck::checkPicture({data, size});
    if (fault.empty()) return 0;
    std::fprintf(stderr, "picture fault: %s\n", fault.c_str());
    std::abort();
}
