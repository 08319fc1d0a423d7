// The one line the program gives where the toolkit could not start: what failed, worked out
// from what the toolkit said while it tried.
#pragma once

#include <QtGlobal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

// One of the toolkit's messages.
struct ToolkitMessage {
    QtMsgType type = QtWarningMsg;
    std::string category;  // "qt.qpa.xcb", "default", ...
    std::string text;
};

// The displays that the window systems open: each as the environment holds it, nullptr where
// it is unset.
struct DisplayNames {
    const char* display = nullptr;         // DISPLAY: the X display
    const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY: the Wayland compositor

    static DisplayNames fromEnvironment();
};

// How a start of the toolkit ended without a window.
struct FailedStart {
    // What the toolkit said while it started, in order; the last is the one it stopped at.
    std::vector<ToolkitMessage> said;
    // The toolkit's setting that made that last message fatal ("QT_FATAL_WARNINGS"), or empty
    // where the toolkit itself gave up.
    std::string stoppedBySetting;
};

// Why the plugin of a platform cannot be loaded, in the loader's words; empty where it loads.
using PluginLoadError = std::function<std::string(std::string_view platform)>;

// What could not be opened, as the program says so after its name, for example
// "cannot open display ':9'" or "cannot open a window: the toolkit's Wayland platform plugin
// 'wayland' is missing (Debian's qt6-wayland)". A display is named only where its platform
// started and could not reach it; a platform whose plugin is missing or cannot be loaded is
// named with that reason.
std::string failedStartLine(const FailedStart& start, const DisplayNames& names,
                            const PluginLoadError& loadError);

// Which of its warnings and critical messages the toolkit makes fatal, counted as the toolkit
// counts them: QT_FATAL_WARNINGS=N makes its Nth warning fatal, QT_FATAL_CRITICALS=N its Nth
// critical message. A value that is not a number counts as 1; 0 or less, never.
class FatalMessageCount {
public:
    FatalMessageCount(const char* warnings, const char* criticals);
    static FatalMessageCount fromEnvironment();

    // Counts one message of the toolkit's: the setting that makes it fatal, or nullptr.
    const char* count(QtMsgType type);

private:
    int warningsLeft_ = 0;
    int criticalsLeft_ = 0;
};

}  // namespace viewer
