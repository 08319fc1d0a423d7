// The whole run as main starts it: the window it builds carries the program's icon, and the
// display is checked before the toolkit starts exactly where the toolkit would use X.
#include "viewer_app.h"

#include <gtest/gtest.h>

#include <QIcon>

#include "forms/qt_forms.h"
#include "support/test_frames.h"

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

struct PlatformCase {
    const char *qpaPlatform, *waylandDisplay, *sessionType;
    bool x11;
};

TEST(ViewerApp, TheDisplayIsCheckedWhereTheToolkitCanOnlyUseX) {
    const PlatformCase cases[] = {
        {nullptr, nullptr, nullptr, true},  // the toolkit's own choice is X
        {"", "", "", true},
        {nullptr, nullptr, "x11", true},
        {"xcb", nullptr, nullptr, true},
        {"xcb", "wayland-0", "wayland", true},  // asked for, whatever the session
        {"xcb:nograb", nullptr, nullptr, true},
        {"offscreen", nullptr, nullptr, false},
        {"wayland", nullptr, nullptr, false},
        {"xcbx", nullptr, nullptr, false},
        {"xcb;offscreen", nullptr, nullptr, false},  // the next is tried if X fails
        {"wayland;xcb", nullptr, nullptr, false},
        {nullptr, "wayland-0", nullptr, false},  // Wayland is tried first
        {nullptr, nullptr, "wayland", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(viewer::opensOnX11(c.qpaPlatform, c.waylandDisplay, c.sessionType), c.x11)
            << (c.qpaPlatform ? c.qpaPlatform : "(unset)") << " "
            << (c.waylandDisplay ? c.waylandDisplay : "(unset)") << " "
            << (c.sessionType ? c.sessionType : "(unset)");
}

}  // namespace
