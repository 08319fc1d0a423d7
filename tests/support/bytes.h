// Bytes of files and of hand-built binary formats: reading and writing a whole file, and
// little-endian fields read, written in place or appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace support {

using Bytes = std::vector<std::uint8_t>;

// The whole of a file's bytes; throws std::runtime_error if it cannot be opened.
Bytes readFile(const std::filesystem::path& path);
// Makes `bytes` the whole of the file; throws std::runtime_error if it cannot be written.
void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at);
void setLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value);
void setLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value);

// Appends little-endian fields; keeps hand-built blobs readable.
struct ByteBuilder {
    Bytes bytes;

    std::size_t here() const { return bytes.size(); }
    ByteBuilder& raw(std::initializer_list<std::uint8_t> values);
    ByteBuilder& u16(std::uint16_t v);
    ByteBuilder& u32(std::uint32_t v);
    ByteBuilder& i16(std::int16_t v) { return u16(static_cast<std::uint16_t>(v)); }
    ByteBuilder& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    ByteBuilder& chars(std::string_view text);
    ByteBuilder& zeros(std::size_t n);
};

}  // namespace support
