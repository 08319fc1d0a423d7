// The whole run of the viewer, from a window description to the exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace rt::qt {
class QtForms;
}

namespace viewer {

// Exit status when the window cannot be built from its description.
inline constexpr int kStartupFailedStatus = 2;

// Builds the window from `description` (read and decoded while the toolkit starts), runs
// Form1 and returns the exit status: 0 after the end sequence or the closing of the window,
// rt::kErrorExitStatus after an uncaught run-time error (shown to the user), and
// kStartupFailedStatus, with one line on standard error, if the window cannot be built.
// `beforeActivate`, if given, sees the built window before it is shown (tests use it).
int runViewer(int argc, char** argv, std::span<const std::uint8_t> description,
              const std::function<void(rt::qt::QtForms&)>& beforeActivate = {});

}  // namespace viewer
