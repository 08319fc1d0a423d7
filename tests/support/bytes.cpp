/*
 * File and byte helpers for hand-built binary test data. readFile and writeFile move a whole file
 * as bytes. le16 and le32 read little-endian fields at a byte offset, and setLe16 and setLe32
 * overwrite them in place. ByteBuilder appends the same fields to its vector and returns itself,
 * so calls chain. Each 32-bit form is two 16-bit halves, low half first.
 */
#include "support/bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace support {

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // Binary mode and istreambuf_iterator pass every byte through unchanged, whitespace included;
    // an empty file gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed, so it surfaces here as the same error.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The low byte comes first: {0x34, 0x12} reads as 0x1234. The caller keeps at + 1 in range.
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return le16(bytes, at) | std::uint32_t{le16(bytes, at + 2)} << 16;
}
void setLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void setLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    setLe16(bytes, at, static_cast<std::uint16_t>(value));
    setLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

ByteBuilder& ByteBuilder::raw(std::initializer_list<std::uint8_t> values) {
    bytes.insert(bytes.end(), values);
    return *this;
}
ByteBuilder& ByteBuilder::u16(std::uint16_t v) {
    // 0x1234 appends 0x34 and then 0x12.
    return raw({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
}
ByteBuilder& ByteBuilder::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    return u16(static_cast<std::uint16_t>(v >> 16));
}
ByteBuilder& ByteBuilder::chars(std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}
ByteBuilder& ByteBuilder::zeros(std::size_t n) {
    // Appends n zero bytes after the current end.
    bytes.resize(bytes.size() + n, 0);
    return *this;
}

}  // namespace support
