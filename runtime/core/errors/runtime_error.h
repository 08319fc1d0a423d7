// Run-time errors of the forms runtime: each has a number and words, as the user sees them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Error numbers the runtime raises.
enum class ErrorNumber : std::int32_t {
    InvalidCall = 5,      // invalid procedure call or argument
    Overflow = 6,         // numeric overflow, also the floating-point overflow of a product
    OutOfBounds = 9,      // subscript out of range
    DivisionByZero = 11,  // integer or floating-point division by zero
    TypeMismatch = 13,    // operation on values of types it does not take
    InvalidFloatOp = 16,  // floating-point invalid operation (a NaN result)
    ObjectFailed = 440,   // a call on an object returned a failure status
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(std::int32_t number, const std::string& words)
        : std::runtime_error(words), number_(number) {}
    RuntimeError(ErrorNumber number, const std::string& words)
        : RuntimeError(static_cast<std::int32_t>(number), words) {}

    std::int32_t number() const { return number_; }
    const char* words() const { return what(); }

private:
    std::int32_t number_;
};

// Thrown by the runtime's end of the program; viewer::runViewer catches it and returns exit
// status 0.
struct ProgramEnd {};

using Status = std::int32_t;  // negative on failure

// The status check after a call on an object: raises ObjectFailed for a negative status.
void checkStatus(Status status, const std::string& object, const std::string& interfaceName,
                 const std::string& member);

[[noreturn]] void raiseOutOfBounds();

// "Run-time error 'N':" followed by the words, on one line.
std::string describe(const RuntimeError& error);

}  // namespace rt
