// Pictures: decoded once from their stored JPEG files, then shared by reference between an
// image holder, the program's frame table and the picture area that shows them.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "forms/forms.h"

namespace rt {

// The picture the program holds as a handle, as this runtime decodes and draws it.
class DecodedPicture final : public Picture {
public:
    // `memory`, if given, holds the pixels that `image` refers to, for as long as it lives.
    explicit DecodedPicture(QImage image, std::shared_ptr<const void> memory = {})
        : memory_(std::move(memory)), image_(std::move(image)) {}
    const QImage& image() const { return image_; }

private:
    std::shared_ptr<const void> memory_;
    QImage image_;
};

using DecodedPictureRef = std::shared_ptr<const DecodedPicture>;

// The pixels of a picture the program hands back; null for one that this runtime did not
// decode (the tests' scripted runtime makes its own).
inline const QImage* imageOf(const Picture& picture) {
    const auto* decoded = dynamic_cast<const DecodedPicture*>(&picture);
    return decoded ? &decoded->image() : nullptr;
}

class PictureError : public std::runtime_error {
public:
    PictureError(std::size_t index, const std::string& what)
        : std::runtime_error(what), index_(index) {}
    // Position of the failed file in the list given to decodeJpegs.
    std::size_t index() const { return index_; }

private:
    std::size_t index_;
};

// Largest picture accepted, in pixels across and down.
inline constexpr int kMaxPictureSide = 8192;

// Decodes one JPEG file to a 32-bit picture; PictureError if it is not a whole, valid JPEG
// file or is larger than kMaxPictureSide.
DecodedPictureRef decodeJpeg(std::span<const std::uint8_t> file);

// Decodes the files on all processor cores into one block of memory, on huge pages where
// the system gives them (fresh pages cost most of a decode); the pictures come back in the
// order given and share the block. PictureError names a failed file by its index.
std::vector<DecodedPictureRef> decodeJpegs(const std::vector<std::span<const std::uint8_t>>& files);

}  // namespace rt
