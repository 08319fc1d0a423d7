// Starting the toolkit, and the one line the program gives where it can open no window.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace viewer {

// The environment that the toolkit chooses its window system by: each value as the
// environment holds it, nullptr where it is unset.
struct WindowSystemNames {
    const char* qpaPlatform = nullptr;     // QT_QPA_PLATFORM: the platforms to try, in order
    const char* display = nullptr;         // DISPLAY: the X display
    const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY: the Wayland compositor
    const char* sessionType = nullptr;     // XDG_SESSION_TYPE: "wayland" puts Wayland first

    static WindowSystemNames fromEnvironment();
};

// What the program could not open its window on, as it says so (without its name), for
// example "cannot open display ':9'": each window system the toolkit tries, in its order.
std::string noWindowLine(const WindowSystemNames& names);

// Held while the toolkit starts. The toolkit's messages wait until it has started and are then
// passed on as they came. Where it can open no window system, it would print several lines and
// abort; the process ends instead with "bolvinet-vcr: " and noWindowLine on standard error, and
// kStartupFailedStatus. One at a time.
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
