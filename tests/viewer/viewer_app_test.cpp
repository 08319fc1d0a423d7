// The whole run as main starts it: the window it builds carries the program's icon, and where
// the toolkit can open no window, one line names what it could not open.
#include "viewer_app.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QLoggingCategory>
#include <QtGlobal>
#include <cstdlib>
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

// A handler that took the watch's place as it ended: what another thread logs then still
// reaches the handler in place, not the toolkit's fallback on standard error.
TEST(ToolkitStart, AMessageAsTheWatchEndsReachesTheHandlerInPlace) {
    const QtMessageHandler before = qInstallMessageHandler(note);
    seen.clear();
    QtMessageHandler watching = nullptr;
    {
        viewer::ToolkitStartWatch watch;
        watching = qInstallMessageHandler(note);
    }
    qInstallMessageHandler(watching);
    qWarning("late");
    qInstallMessageHandler(before);
    const std::vector<std::pair<QtMsgType, QString>> expected = {{QtWarningMsg, "late"}};
    EXPECT_EQ(seen, expected);
}

// Each death test sets its environment in the child that runs the statement, so that the
// tests after it run in the environment they were given.
class ToolkitStartDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Where the toolkit gives up it prints several lines and aborts; the watch ends the process
// with one line and the start-up failure's status.
TEST_F(ToolkitStartDeathTest, TheToolkitGivingUpEndsTheProcessWithOneLine) {
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":9", 1);
            viewer::ToolkitStartWatch watch;
            const QLoggingCategory xcb("qt.qpa.xcb");
            const QLoggingCategory plugin("qt.qpa.plugin");
            qCWarning(xcb, "could not connect to display :9");
            qCInfo(
                plugin,
                "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
            qFatal(
                "This application failed to start because no Qt platform plugin could be "
                "initialized.");
        },
        testing::ExitedWithCode(viewer::kStartupFailedStatus),
        "^bolvinet-vcr: cannot open display ':9'\n$");
}

// A message that QT_FATAL_WARNINGS makes fatal ends the start in the same way, at the
// warning that the toolkit counts as fatal; critical messages are not counted.
TEST_F(ToolkitStartDeathTest, AWarningMadeFatalEndsTheProcessWithOneLine) {
    EXPECT_EXIT(
        {
            setenv("QT_FATAL_WARNINGS", "2", 1);
            viewer::ToolkitStartWatch watch;
            qWarning("first");
            qCritical("not counted");
            qWarning("second");
            qWarning("third");
        },
        testing::ExitedWithCode(viewer::kStartupFailedStatus),
        "^bolvinet-vcr: cannot open a window: QT_FATAL_WARNINGS stopped the toolkit at its "
        "warning \"second\"\n$");
}

// Messages held through the start are passed on without being counted towards the toolkit's
// fatal settings a second time.
TEST_F(ToolkitStartDeathTest, HeldMessagesAreCountedOnce) {
    EXPECT_EXIT(
        {
            setenv("QT_FATAL_WARNINGS", "2", 1);
            {
                viewer::ToolkitStartWatch watch;
                qWarning("held");
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "^held\n$");
}

}  // namespace
