/*
 * Reads a Windows .ico file's directory and checks each listed image against it, returning their
 * sizes and depths or the first problem found. readIcoDirectory checks the header and count and
 * reads every 16-byte entry. checkPlaces then makes sure the images lie past the directory, inside
 * the file and apart, before checkBmp reads any BMP header. On any error the image list comes back
 * empty.
 */
#include "ico_directory.h"

#include <algorithm>
#include <utility>

#include "support/bytes.h"

namespace {

using support::le16;
using support::le32;

constexpr std::size_t kDirectoryHeaderBytes = 6;  // reserved, type, count
constexpr std::size_t kEntryBytes = 16;
constexpr std::size_t kBmpHeaderBytes = 40;  // BITMAPINFOHEADER

// Bytes of one bitmap row of `width` pixels, padded to 4 bytes.
std::size_t rowBytes(int width, int bits) { return (std::size_t(width) * bits + 31) / 32 * 4; }

// A directory entry as read, before any check: the image fields the caller gets back, plus where
// the image lies in the file and how long it is.
struct Entry {
    IcoImage image;
    std::uint32_t bytes = 0;   // dwBytesInRes
    std::uint32_t offset = 0;  // dwImageOffset
};

std::string where(std::size_t index) { return "image " + std::to_string(index) + ": "; }

// Checks the BMP header at entry.offset against the entry; empty when they agree.
std::string checkBmp(std::span<const std::uint8_t> file, const Entry& entry) {
    // This stays inside the file only because readIcoDirectory runs checkPlaces before any
    // checkBmp call.
    auto bmp = file.subspan(entry.offset, entry.bytes);
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (bmp.size() >= 4 && std::equal(std::begin(kPng), std::end(kPng), bmp.begin()))
        return "PNG data, not a BMP";
    if (bmp.size() < kBmpHeaderBytes || le32(bmp, 0) != kBmpHeaderBytes)
        return "no 40-byte BMP header";
    const IcoImage& want = entry.image;
    if (int(le32(bmp, 4)) != want.width) return "BMP width differs from the directory";
    // An icon's BMP height counts the colour bitmap and the AND mask together, so a 32-pixel icon
    // stores 64.
    if (int(le32(bmp, 8)) != 2 * want.height)
        return "BMP height is not twice the icon's (colour bitmap plus mask)";
    if (le16(bmp, 12) != 1) return "BMP planes is not 1";
    if (int(le16(bmp, 14)) != want.bitsPerPixel) return "BMP depth differs from the directory";
    if (le32(bmp, 16) != 0) return "BMP is compressed";
    // Returns before the palette is read, so only palette images of 1 to 8 bits get past here.
    if (want.bitsPerPixel > 8) return "no palette: depth above 8 bits";
    const std::uint32_t used = le32(bmp, 32);
    // A used-colours field of 0 means the full palette: at 4 bits that is 1 << 4 = 16 entries.
    const int paletteEntries = used ? int(used) : 1 << want.bitsPerPixel;
    if (paletteEntries != want.colours) return "palette size differs from the directory's colours";
    // For a 32x32 4-bit image: 40 header + 16*4 palette + 16 bytes per row * 32 + 4 mask bytes per
    // row * 32 = 744.
    const std::size_t expected = kBmpHeaderBytes + 4 * std::size_t(paletteEntries) +
                                 rowBytes(want.width, want.bitsPerPixel) * want.height +
                                 rowBytes(want.width, 1) * want.height;
    if (entry.bytes != expected)
        return "size " + std::to_string(entry.bytes) +
               " is not header, palette, bitmap and mask (" + std::to_string(expected) + ")";
    return {};
}

Entry readEntry(std::span<const std::uint8_t> file, std::size_t index) {
    const std::size_t at = kDirectoryHeaderBytes + index * kEntryBytes;
    Entry entry;
    // A zero size byte in a directory entry stands for 256 pixels.
    entry.image.width = file[at] ? file[at] : 256;
    entry.image.height = file[at + 1] ? file[at + 1] : 256;
    entry.image.colours = file[at + 2];
    // Reads the bit count at entry offset 6, skipping the colour count, reserved byte and planes.
    entry.image.bitsPerPixel = int(le16(file, at + 6));
    entry.bytes = le32(file, at + 8);
    entry.offset = le32(file, at + 12);
    return entry;
}

// Images must lie after the directory, inside the file, and apart from each other.
std::string checkPlaces(std::vector<Entry> entries, std::size_t fileSize) {
    // The entries are a copy, so sorting by offset leaves the caller's directory order intact for
    // indexed messages.
    std::ranges::sort(entries, {}, &Entry::offset);
    // The first image must start after the whole directory, not just after the 6-byte header.
    std::size_t end = kDirectoryHeaderBytes + entries.size() * kEntryBytes;
    for (const Entry& e : entries) {
        if (e.offset < end)
            return "image at " + std::to_string(e.offset) + " overlaps what comes before";
        // The next image may start exactly where this one ends; touching is allowed, overlapping
        // is not.
        end = std::size_t{e.offset} + e.bytes;
        if (end > fileSize)
            return "image at " + std::to_string(e.offset) + " runs past the end of the file";
    }
    return {};
}

}  // namespace

IcoDirectory readIcoDirectory(std::span<const std::uint8_t> file) {
    IcoDirectory result;
    if (file.size() < kDirectoryHeaderBytes) return {{}, "shorter than the icon directory header"};
    if (le16(file, 0) != 0 || le16(file, 2) != 1) return {{}, "not an icon (reserved 0, type 1)"};
    const std::size_t count = le16(file, 4);
    if (count == 0) return {{}, "no images"};
    // Checks that all count entries fit; count can reach 65535, and each entry needs 16 bytes
    // after the 6-byte header.
    if (file.size() < kDirectoryHeaderBytes + count * kEntryBytes)
        return {{}, "directory of " + std::to_string(count) + " entries is cut short"};
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < count; ++i) entries.push_back(readEntry(file, i));
    if (std::string error = checkPlaces(entries, file.size()); !error.empty()) return {{}, error};
    for (std::size_t i = 0; i < count; ++i) {
        // Errors name the image by its place in the directory, not by its place in the file.
        if (std::string error = checkBmp(file, entries[i]); !error.empty())
            return {{}, where(i) + error};
        result.images.push_back(entries[i].image);
    }
    return result;
}
