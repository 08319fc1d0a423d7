#include "icon_files.h"

#include <fstream>
#include <iterator>

std::filesystem::path iconSourceFile(const char* name) {
    return std::filesystem::path(VCR_ICON_SOURCE_DIR) / name;
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
