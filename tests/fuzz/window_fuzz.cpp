// libFuzzer target for the whole build of the window from a description: read, decode, build
// the widgets and paint them, on the offscreen platform. Built by scripts/fuzz.sh.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "input_checks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // lives as long as the fuzzer
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fault = fuzzcheck::checkWindow({data, size});
    if (fault.empty()) return 0;
    std::fprintf(stderr, "window fault: %s\n", fault.c_str());
    std::abort();
}
