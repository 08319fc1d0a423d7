// The line after a start that opened no window names what truly failed, read from the
// toolkit's own messages (here as Qt 6.4 words them), and the toolkit's fatal settings are
// counted as the toolkit counts them.
#include "failed_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using viewer::ToolkitMessage;

// The X plugin's message when the display cannot be reached; with an empty display the cases
// expect the line to say DISPLAY is not set.
ToolkitMessage xcbCannotConnect(const std::string& display) {
    return {QtWarningMsg, "qt.qpa.xcb", "could not connect to display " + display};
}
// Warning for a platform plugin that is not installed; the expected lines call such a plugin
// missing.
ToolkitMessage notFound(const std::string& platform) {
    return {QtWarningMsg, "qt.qpa.plugin",
            "Could not find the Qt platform plugin \"" + platform + "\" in \"\""};
}
// Info message for a plugin that was found but did not start; loadError decides whether the cases
// read it as a broken library or as a plugin that loaded and could not open its display.
ToolkitMessage notLoaded(const std::string& platform) {
    return {QtInfoMsg, "qt.qpa.plugin",
            "Could not load the Qt platform plugin \"" + platform +
                "\" in \"\" even though it was found."};
}
// The Wayland plugin's complaint when no compositor answers; the cases follow it with
// notLoaded("wayland").
const ToolkitMessage kNoCompositor{QtWarningMsg, "default",
                                   "Failed to create wl_display (No such file or directory)"};
// The toolkit's closing fatal message once every plugin has failed; it ends the message list of
// each case that has no fatal setting.
const ToolkitMessage kGaveUp{
    QtFatalMsg, "default",
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "minimal, offscreen, xcb.\n"};
// A warning unrelated to the display: when a fatal setting stops the toolkit at such a message,
// the line is expected to quote it.
const ToolkitMessage kNoRuntimeDir{
    QtWarningMsg, "default",
    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"};

// What loadError reports for the one unloadable platform; the expected lines quote it after
// "cannot be loaded: ".
constexpr const char* kBrokenLibrary = "/opt/x/libxkbcommon-x11.so.0: file too short";
// The shared tail of every expected line in which the Wayland plugin is not installed.
constexpr const char* kWaylandMissing =
    "the toolkit's Wayland platform plugin 'wayland' is missing (Debian's qt6-wayland)";

// One input to failedStartLine and the exact line it must produce.
struct LineCase {
    const char* what;
    // The toolkit's messages, in the order it gave them.
    std::vector<ToolkitMessage> said;
    // The cases give the X display first and the Wayland display second; a Wayland name left unset
    // is expected to read as 'wayland-0'.
    viewer::DisplayNames names;
    const char* unloadable;  // the one platform whose plugin does not load, or nullptr
    const char* stoppedBy;   // the setting that made the last message fatal, or ""
    std::string line;
};

// The cases cover failures that repeat, as when X is tried twice and its display is named only
// once, and a platform that loads but cannot start ('vnc'), which is told apart from one whose
// library is broken only through loadError.
TEST(FailedStart, TheLineNamesWhatTrulyFailed) {
    const LineCase cases[] = {
        {"DISPLAY unset",
         {xcbCannotConnect(""), notLoaded("xcb"), kGaveUp},
         {},
         nullptr,
         "",
         "cannot open display: DISPLAY is not set"},
        {"no X server",
         {xcbCannotConnect(":9"), notLoaded("xcb"), kGaveUp},
         {":9"},
         nullptr,
         "",
         "cannot open display ':9'"},
        {"a live display, the X plugin cannot load",
         {notLoaded("xcb"), kGaveUp},
         {":71"},
         "xcb",
         "",
         std::string("cannot open a window: the toolkit's X platform plugin 'xcb' cannot be "
                     "loaded: ") +
             kBrokenLibrary},
        {"the X plugin missing",
         {notFound("xcb"), kGaveUp},
         {":71"},
         nullptr,
         "",
         "cannot open a window: the toolkit's X platform plugin 'xcb' is missing "
         "(Debian's libqt6gui6)"},
        {"Wayland named and not installed",
         {notFound("wayland"), kGaveUp},
         {":9"},
         nullptr,
         "",
         std::string("cannot open a window: ") + kWaylandMissing},
        {"Wayland not installed, then X",
         {notFound("wayland"), xcbCannotConnect(""), notLoaded("xcb"), kGaveUp},
         {nullptr, "wayland-9"},
         nullptr,
         "",
         std::string("cannot open display: DISPLAY is not set; ") + kWaylandMissing},
        {"no compositor, then no X server",
         {kNoCompositor, notLoaded("wayland"), xcbCannotConnect(":9"), notLoaded("xcb"), kGaveUp},
         {":9", "wayland-9"},
         nullptr,
         "",
         "cannot open Wayland display 'wayland-9' or display ':9'"},
        {"no compositor, WAYLAND_DISPLAY unset",
         {kNoCompositor, notLoaded("wayland"), kGaveUp},
         {},
         nullptr,
         "",
         "cannot open Wayland display 'wayland-0'"},
        {"an unknown platform, then X",
         {notFound("nowhere"), xcbCannotConnect(":9"), notLoaded("xcb"), kGaveUp},
         {":9"},
         nullptr,
         "",
         "cannot open display ':9'; the toolkit's platform plugin 'nowhere' is missing"},
        {"a platform that loads and does not start",
         {notLoaded("vnc"), xcbCannotConnect(":9"), notLoaded("xcb"), kGaveUp},
         {":9"},
         nullptr,
         "",
         "cannot open platform 'vnc' or display ':9'"},
        {"a platform that cannot load, then X",
         {notLoaded("eglfs"), xcbCannotConnect(""), notLoaded("xcb"), kGaveUp},
         {},
         "eglfs",
         "",
         std::string("cannot open display: DISPLAY is not set; the toolkit's platform plugin "
                     "'eglfs' cannot be loaded: ") +
             kBrokenLibrary},
        {"X tried twice",
         {xcbCannotConnect(":9"), notLoaded("xcb"), xcbCannotConnect(":9"), notLoaded("xcb"),
          kGaveUp},
         {":9"},
         nullptr,
         "",
         "cannot open display ':9'"},
        {"no platform tried",
         {kGaveUp},
         {":9"},
         nullptr,
         "",
         "cannot open a window: This application failed to start because no Qt platform plugin "
         "could be initialized"},
        {"a fatal warning of the display",
         {xcbCannotConnect("")},
         {},
         nullptr,
         "QT_FATAL_WARNINGS",
         "cannot open display: DISPLAY is not set; QT_FATAL_WARNINGS stopped the toolkit at its "
         "warning"},
        {"a fatal warning of a missing plugin, X there",
         {notFound("wayland")},
         {":71"},
         nullptr,
         "QT_FATAL_WARNINGS",
         std::string("cannot open a window: ") + kWaylandMissing +
             "; QT_FATAL_WARNINGS stopped the toolkit at its warning"},
        {"a fatal warning of another kind",
         {notFound("wayland"), kNoRuntimeDir},
         {":71"},
         nullptr,
         "QT_FATAL_WARNINGS",
         std::string("cannot open a window: ") + kWaylandMissing +
             "; QT_FATAL_WARNINGS stopped the toolkit at its warning \"QStandardPaths: "
             "XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'\""},
        {"a fatal critical message",
         {{QtCriticalMsg, "qt.qpa.xcb", "lost.\nmore"}},
         {":71"},
         nullptr,
         "QT_FATAL_CRITICALS",
         "cannot open a window: QT_FATAL_CRITICALS stopped the toolkit at its critical message "
         "\"qt.qpa.xcb: lost.\""},
    };
    for (const LineCase& c : cases) {
        // Answers why a platform's plugin failed to load: the case's unloadable platform gets
        // kBrokenLibrary and every other platform an empty string, which the cases read as no load
        // error.
        const auto loadError = [&c](std::string_view platform) {
            return c.unloadable && platform == c.unloadable ? std::string(kBrokenLibrary)
                                                            : std::string();
        };
        // The first argument pairs the toolkit's messages with the setting that made the last one
        // fatal, empty when no setting did.
        EXPECT_EQ(viewer::failedStartLine({c.said, c.stoppedBy}, c.names, loadError), c.line)
            << c.what;
    }
}

// The two fatal settings, the message types in order, and the index of the first message that
// becomes fatal.
struct CountCase {
    const char* warnings;   // QT_FATAL_WARNINGS
    const char* criticals;  // QT_FATAL_CRITICALS
    std::vector<QtMsgType> messages;
    std::optional<std::size_t> fatal;  // the message that is fatal
};

TEST(FatalMessageCount, CountsAsTheToolkitDoes) {
    // Short names keep each case's message list on one line.
    const auto W = QtWarningMsg, C = QtCriticalMsg, I = QtInfoMsg, D = QtDebugMsg;
    // Worked numbers: "2" with W, C, C, W makes index 3 fatal, since critical messages do not
    // count toward the warnings; "010" is octal 8, so the eighth warning (index 7) is fatal; "0x2"
    // is hex 2, so index 1 is fatal; "-1" makes no message fatal.
    const CountCase cases[] = {
        {nullptr, nullptr, {W, C, W, C}, std::nullopt},
        {"", "", {W, C}, std::nullopt},
        {"0", "0", {W, C, W}, std::nullopt},
        {"1", nullptr, {I, D, C, W, W}, 3},
        // Critical messages count only towards their own setting.
        {"2", nullptr, {W, C, C, W}, 3},
        {nullptr, "2", {C, W, W, C}, 3},
        {"3", "1", {W, C, W}, 1},
        // Not a number counts as 1; the number's base as in C.
        {"abc", nullptr, {W}, 0},
        {"2x", nullptr, {W, W}, 0},
        {"0x2", nullptr, {W, W}, 1},
        {"010", nullptr, {W, W, W, W, W, W, W, W, W}, 7},
        {"-1", nullptr, {W, W, W, W}, std::nullopt},
    };
    for (const CountCase& c : cases) {
        // A new counter for each case, because the counter keeps its running counts across count
        // calls.
        viewer::FatalMessageCount count(c.warnings, c.criticals);
        std::optional<std::size_t> fatal;
        // Stops at the first fatal message, so the messages after it are never counted; with "1"
        // and I, D, C, W, W, only the first W (index 3) counts and becomes fatal.
        for (std::size_t i = 0; i < c.messages.size() && !fatal; ++i)
            if (count.count(c.messages[i])) fatal = i;
        // Unset settings print as "unset", which tells them apart from the empty strings of the
        // second case.
        EXPECT_EQ(fatal, c.fatal) << "QT_FATAL_WARNINGS " << (c.warnings ? c.warnings : "unset")
                                  << ", QT_FATAL_CRITICALS "
                                  << (c.criticals ? c.criticals : "unset");
    }
}

}  // namespace
