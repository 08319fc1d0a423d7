// The whole run as main starts it: the window it builds carries the program's icon.
#include "viewer_app.h"

#include <gtest/gtest.h>

#include <QIcon>

#include "forms/qt_forms.h"
#include "support/test_frames.h"

namespace {

TEST(ViewerApp, TheBuiltWindowShowsTheProgramsIcon) {
    const auto blob = testing_frames::form1Blob();
    QList<QSize> sizes;
    char name[] = "viewer_app_test";
    char* argv[] = {name, nullptr};
    const int status = viewer::runViewer(1, argv, blob, [&](rt::qt::QtForms& forms) {
        sizes = forms.window().windowIcon().availableSizes();
        throw rt::ProgramEnd{};  // seen what we came for
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

}  // namespace
