// libFuzzer target for the window description's reader: any bytes are read or refused with a
// DescriptionError, and what is read writes back to the same bytes. Built by scripts/fuzz.sh.
#include <cstdio>
#include <cstdlib>

#include "input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fault = fuzzcheck::checkDescription({data, size});
    if (fault.empty()) return 0;
    std::fprintf(stderr, "description fault: %s\n", fault.c_str());
    std::abort();
}
