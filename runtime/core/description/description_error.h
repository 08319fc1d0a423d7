// The error that the window description's reader and writer throw.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace rt::desc {

// A malformed description (reader) or a model that the format cannot hold (writer).
// what() says where and what: "window description, byte 107, in 'Form1': ...".
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::size_t offset, std::string control, const std::string& problem);

    // Byte offset in the description where the problem was found.
    std::size_t offset() const { return offset_; }
    // Name of the control whose block holds the offset; empty outside a block or before its
    // name was read.
    const std::string& control() const { return control_; }

private:
    std::size_t offset_;
    std::string control_;
};

}  // namespace rt::desc
