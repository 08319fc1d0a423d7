#pragma once

#include <filesystem>

// The committed icon files, as the tests find them in the source tree.
std::filesystem::path iconSourceFile(const char* name);
