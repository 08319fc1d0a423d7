// The whole run as main starts it: the window it builds carries the program's icon, and where
// the toolkit can open no window, one line names what it could not open.
#include "viewer_app.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QtGlobal>
#include <string>
#include <utility>
#include <vector>

#include "forms/qt_forms.h"
#include "support/test_frames.h"
#include "toolkit_start.h"

namespace {

// Notes the icon sizes of the built window, then ends the run.
struct IconWatch : viewer::RunWatch {
    void built(rt::qt::QtForms& forms) override {
        sizes = forms.window().windowIcon().availableSizes();
        throw rt::ProgramEnd{};  // seen what we came for
    }
    QList<QSize> sizes;
};

TEST(ViewerApp, TheBuiltWindowShowsTheProgramsIcon) {
    const auto blob = testing_frames::form1Blob();
    IconWatch watch;
    char name[] = "viewer_app_test";
    char* argv[] = {name, nullptr};
    const int status = viewer::runViewer(1, argv, blob, watch);
    const QList<QSize>& sizes = watch.sizes;
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

struct NamesCase {
    viewer::WindowSystemNames names;
    const char* line;
};

// Names each window system the toolkit tries, in the toolkit's order.
TEST(ToolkitStart, TheLineNamesWhatCouldNotBeOpened) {
    const NamesCase cases[] = {
        {{}, "cannot open display: DISPLAY is not set"},
        {{"", "", nullptr, ""}, "cannot open display: DISPLAY is not set"},
        {{nullptr, ":9"}, "cannot open display ':9'"},
        {{"xcb:nograb", ":9", "wayland-9", "wayland"}, "cannot open display ':9'"},
        {{nullptr, ":9", nullptr, "x11"}, "cannot open display ':9'"},
        // A Wayland compositor or session puts Wayland first, X after it.
        {{nullptr, nullptr, "wayland-9"},
         "cannot open Wayland display 'wayland-9', and DISPLAY is not set"},
        {{nullptr, ":9", "wayland-9", "x11"},
         "cannot open Wayland display 'wayland-9' or display ':9'"},
        {{nullptr, nullptr, nullptr, "wayland"},
         "cannot open Wayland display 'wayland-0', and DISPLAY is not set"},
        {{nullptr, ":9", "", nullptr}, "cannot open Wayland display 'wayland-0' or display ':9'"},
        {{"wayland", ":9", nullptr, nullptr}, "cannot open Wayland display 'wayland-0'"},
        {{"wayland-egl;wayland;xcb:x", nullptr, "w", nullptr},
         "cannot open Wayland display 'w', and DISPLAY is not set"},
        {{"vnc:size=9x9;xcb", ":9"}, "cannot open platform 'vnc' or display ':9'"},
        {{";", ":9"}, "cannot open a window"},
    };
    for (const auto& c : cases) {
        const auto& n = c.names;
        auto shown = [](const char* v) { return v ? "'" + std::string(v) + "'" : "unset"; };
        EXPECT_EQ(viewer::noWindowLine(n), c.line)
            << "QT_QPA_PLATFORM " << shown(n.qpaPlatform) << ", DISPLAY " << shown(n.display)
            << ", WAYLAND_DISPLAY " << shown(n.waylandDisplay) << ", XDG_SESSION_TYPE "
            << shown(n.sessionType);
    }
}

// The messages that came while the toolkit started, as the handler before the watch saw them.
std::vector<std::pair<QtMsgType, QString>> seen;
void note(QtMsgType type, const QMessageLogContext&, const QString& text) {
    seen.emplace_back(type, text);
}

TEST(ToolkitStart, MessagesWaitUntilTheToolkitHasStartedAndArePassedOnInOrder) {
    const QtMessageHandler before = qInstallMessageHandler(note);
    seen.clear();
    {
        viewer::ToolkitStartWatch watch;
        qWarning("first");
        qInfo("second");
        EXPECT_TRUE(seen.empty());
    }
    const std::vector<std::pair<QtMsgType, QString>> expected = {{QtWarningMsg, "first"},
                                                                 {QtInfoMsg, "second"}};
    EXPECT_EQ(seen, expected);
    qWarning("after");
    EXPECT_EQ(seen.size(), 3u);
    qInstallMessageHandler(before);
}

// Where the toolkit gives up it prints several lines and aborts; the watch ends the process
// with one line and the start-up failure's status.
TEST(ToolkitStartDeathTest, TheToolkitGivingUpEndsTheProcessWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", ":9", 1);
    EXPECT_EXIT(
        {
            viewer::ToolkitStartWatch watch;
            qWarning("could not connect");
            qFatal("no platform");
        },
        testing::ExitedWithCode(viewer::kStartupFailedStatus),
        "^bolvinet-vcr: cannot open display ':9'\n$");
}

}  // namespace
