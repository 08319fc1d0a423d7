/*
 * Joins an icon file name to the compiled-in source folder.
 */
#include "icon_files.h"

std::filesystem::path iconSourceFile(const char* name) {
    return std::filesystem::path(VCR_ICON_SOURCE_DIR) / name;
}
