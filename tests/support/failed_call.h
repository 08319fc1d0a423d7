// The status that the tests' stand-in controls give for a failed call.
#pragma once

#include "errors/runtime_error.h"

namespace test {

// An unspecified failure.
inline constexpr rt::Status kFailed = -2147467259;

}  // namespace test
