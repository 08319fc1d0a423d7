/*
 * Turns a failing status or a bad subscript into a RuntimeError exception, and formats an error as
 * the single line the user sees.
 */
#include "errors/runtime_error.h"

namespace rt {

void checkStatus(Status status, const std::string& object, const std::string& interfaceName,
                 const std::string& member) {
    // Zero and positive statuses both count as success.
    if (status >= 0) return;
    throw RuntimeError(ErrorNumber::ObjectFailed,
                       "Method '" + member + "' of object '" + object + "' (" + interfaceName +
                           ") failed with status " + std::to_string(status));
}

void raiseOutOfBounds() { throw RuntimeError(ErrorNumber::OutOfBounds, "Subscript out of range"); }

std::string describe(const RuntimeError& error) {
    return "Run-time error '" + std::to_string(error.number()) + "': " + error.words();
}

}  // namespace rt
