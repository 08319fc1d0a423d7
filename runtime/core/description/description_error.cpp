/*
 * Builds the error text from the offset, an optional control name and the problem, and keeps the
 * offset and name for callers.
 */
#include "description_error.h"

#include <utility>

namespace rt::desc {

namespace {
std::string errorText(std::size_t offset, const std::string& control, const std::string& problem) {
    std::string text = "window description, byte " + std::to_string(offset);
    // With no control this part is dropped: offset 12 gives "window description, byte 12: "
    // followed by the problem.
    if (!control.empty()) text += ", in '" + control + "'";
    return text + ": " + problem;
}
}  // namespace

// The base class is built first, from control, before control is moved into control_.
DescriptionError::DescriptionError(std::size_t offset, std::string control,
                                   const std::string& problem)
    : std::runtime_error(errorText(offset, control, problem)),
      offset_(offset),
      control_(std::move(control)) {}

}  // namespace rt::desc
