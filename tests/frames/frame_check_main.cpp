// frame-check [-v] FILE...: checks picture files against what the frames need (the checks of
// frame_file_check.h). Prints a line a file, its size and "ok" or its faults; with -v each
// marker segment too. Exits 1 if any file has a fault, 2 without a file.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "frame_file_check.h"
#include "support/bytes.h"

namespace {

void listMarkers(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> ignored;  // checkFrameFile reports them
    for (const auto& s : frames_check::readMarkers(bytes, ignored))
        std::printf("  %06zu %02X length %zu\n", s.offset, s.marker, s.length);
}

// Prints the file's line; returns whether it is as the frames need it.
bool checkFile(const char* path, bool verbose) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = support::readFile(path);
    } catch (const std::exception& e) {
        std::printf("%s: %s\n", path, e.what());
        return false;
    }
    if (verbose) listMarkers(bytes);
    const auto problems = frames_check::checkFrameFile(bytes);
    std::string verdict = problems.empty() ? "ok" : "";
    for (const auto& p : problems) verdict += (verdict.empty() ? "" : "; ") + p;
    std::printf("%s: %zu bytes, %s\n", path, bytes.size(), verdict.c_str());
    return problems.empty();
}

}  // namespace

int main(int argc, char** argv) {
    const bool verbose = argc > 1 && std::string(argv[1]) == "-v";
    const int first = verbose ? 2 : 1;
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [-v] FILE...\n", argv[0]);
        return 2;
    }
    bool allGood = true;
    for (int i = first; i < argc; ++i) allGood = checkFile(argv[i], verbose) && allGood;
    return allGood ? 0 : 1;
}
