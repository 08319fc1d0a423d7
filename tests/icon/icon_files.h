#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The committed icon files, as the tests find them in the source tree.
std::filesystem::path iconSourceFile(const char* name);

// The whole of a file's bytes; empty if it cannot be read.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
