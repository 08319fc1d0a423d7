// Starting the toolkit, and ending the process with one line where it cannot start.
#pragma once

#include <memory>

class QApplication;

namespace viewer {

// Held while the toolkit starts. The toolkit's messages wait until it has started and are then
// passed on as they came. Where it stops instead (it gives up, or a setting such as
// QT_FATAL_WARNINGS makes one of its messages fatal), it would print several lines and abort;
// the process ends instead with "bolvinet-vcr: " and failedStartLine (failed_start.h) on
// standard error, and kStartupFailedStatus. One at a time.
class ToolkitStartWatch {
public:
    ToolkitStartWatch();
    ~ToolkitStartWatch();
    ToolkitStartWatch(const ToolkitStartWatch&) = delete;
    ToolkitStartWatch& operator=(const ToolkitStartWatch&) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// The application object, started under a ToolkitStartWatch. It sees the program's name
// argv[0] and no option: the program takes no command line.
class Toolkit {
public:
    Toolkit(int argc, char** argv);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

private:
    int argc_ = 1;  // the application object keeps both for its life
    char* argv_[2];
    std::unique_ptr<QApplication> app_;
};

}  // namespace viewer
