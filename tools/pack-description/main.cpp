// pack-description <frames-dir> <out.bin>: writes the stored window description of Form1 from
// its layout source and the frame files <frames-dir>/Image1.jpg to Image36.jpg.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "description_reader.h"
#include "description_writer.h"
#include "form1_layout.h"

namespace {

// Writes next to `path` and renames, so that an interrupted build leaves no half blob behind.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <frames-dir> <out.bin>\n", argv[0]);
        return 2;
    }
    try {
        const auto blob =
            rt::desc::writeDescription(viewer::form1Layout(viewer::frameFileLoader(argv[1])));
        rt::desc::readDescription(blob);  // never embed a blob that the program would refuse
        writeFile(argv[2], blob);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pack-description: %s\n", e.what());
        return 1;
    }
    return 0;
}
