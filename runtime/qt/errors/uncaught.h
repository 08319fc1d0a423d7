// What happens to a run-time error that no procedure catches: the user sees it, in a
// message box and as one line on standard error, and the program ends.
#pragma once

#include "errors/runtime_error.h"

namespace rt {

// The exit status of a program ended by an uncaught run-time error.
inline constexpr int kErrorExitStatus = 1;

// Reports the error and returns kErrorExitStatus. The message box is shown on every
// platform with a screen; the offscreen platform, which has no user, gets the line alone.
int reportUncaught(const RuntimeError& error);

}  // namespace rt
