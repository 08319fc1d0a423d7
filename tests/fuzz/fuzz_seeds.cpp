// fuzz-seeds <dir> [<blob>]: writes the seed corpora of the fuzz targets into <dir>/description
// and <dir>/picture; with the program's packed blob, seeds from it too.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "seed_inputs.h"
#include "support/bytes.h"

namespace {

namespace fs = std::filesystem;

void writeAll(const fs::path& dir, const std::vector<fuzzseeds::Seed>& seeds) {
    fs::create_directories(dir);
    for (const auto& seed : seeds) support::writeFile(dir / seed.name, seed.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <dir> [<blob>]\n", argv[0]);
        return 2;
    }
    try {
        auto descriptions = fuzzseeds::descriptionSeeds();
        auto pictures = fuzzseeds::pictureSeeds();
        if (argc == 3) fuzzseeds::addBlobSeeds(support::readFile(argv[2]), descriptions, pictures);
        writeAll(fs::path(argv[1]) / "description", descriptions);
        writeAll(fs::path(argv[1]) / "picture", pictures);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz-seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
