// The whole run of the viewer, from a window description to the exit status.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "form1.h"
#include "forms/forms.h"

namespace rt::qt {
class QtForms;
}

namespace viewer {

// Exit status when the window cannot be built from its description or no window system opens.
inline constexpr int kStartupFailedStatus = 2;

// What a caller can watch of a run, and where it can stand between Form1 and its window: tests
// do, and the start-up benchmark, which times the program's own start-up. By default nothing.
class RunWatch {
public:
    virtual ~RunWatch() = default;
    // A step of start-up is done: "load_start" and "load_done" on the loading thread;
    // "toolkit_start", "app_ready", "load_taken", "window_built" and "icon_set" in order.
    virtual void moment(const char* /*name*/) {}
    // The window is built and not yet shown.
    virtual void built(rt::qt::QtForms& /*forms*/) {}
    // The runtime that Form1 drives, and the handlers that the window raises.
    virtual rt::Forms& formsFor(rt::qt::QtForms& forms);
    virtual rt::FormHandlers& handlersFor(Form1& form) { return form; }
};

// Builds the window from `description` (read and decoded while the toolkit starts), runs
// Form1 and returns the exit status: 0 after the end sequence or the closing of the window,
// rt::kErrorExitStatus after an uncaught run-time error (shown to the user), and
// kStartupFailedStatus, with one line on standard error, if the window cannot be built. Where
// the toolkit can open no window system, the process ends there, as ToolkitStartWatch says
// (toolkit_start.h). The program takes no command line: of argc and argv only the
// program's name argv[0] reaches the toolkit, and the window opens where the environment says.
int runViewer(int argc, char** argv, std::span<const std::uint8_t> description, RunWatch& watch);

// Says on standard error, as one line that starts with the program's name, why the window
// cannot open; returns kStartupFailedStatus.
int refuseStart(std::string_view why);

}  // namespace viewer
