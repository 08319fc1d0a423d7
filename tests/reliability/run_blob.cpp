// vcr-run-blob <description-file> [<way> <phase>]: the viewer's whole run (viewer::runViewer) on
// a window description read from a file, for the tests of start-up errors and of the ways out.
// With a way and a phase it also ends the run, or makes it fail, at a chosen moment:
//   way:   escape | double-click | close | nan | infinity
//   phase: loading (at the first pending-event pass) | playback (once the loop passes run)
// Prints "built" once the window is built, then the phase the way was taken in, on stdout.
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "forms/qt_forms.h"
#include "forms/widgets.h"
#include "support/bytes.h"
#include "viewer_app.h"

namespace {

using rt::qt::QtForms;

// Each way acts as the user's input or the runtime would: through the widgets where a user can,
// as a queued event where only a faulty runtime could (a non-finite pointer coordinate).
const std::map<std::string, void (*)(QtForms&)> kWays = {
    {"escape", [](QtForms& f) { QTest::keyClick(f.widget("Picture1"), Qt::Key_Escape); }},
    {"double-click",
     [](QtForms& f) {
         // Both presses, as a platform gives them: the picture area pairs them itself.
         QTest::mouseDClick(f.window().windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
     }},
    {"close", [](QtForms& f) { f.window().close(); }},
    {"nan",
     [](QtForms& f) {
         f.post(rt::event::MouseMove{0, 0, std::numeric_limits<float>::quiet_NaN(), 1});
     }},
    {"infinity",
     [](QtForms& f) {
         f.post(rt::event::MouseMove{0, 0, std::numeric_limits<float>::infinity(), 1});
     }},
};

bool inPlayback(QtForms& forms) {
    // The first loop pass is the first to set the ratio text; the description gives none.
    return !static_cast<rt::qt::TextBox*>(forms.widget("Text2"))->text().isEmpty();
}

// Checks at every pending-event pass (a timer fires inside it) until the phase is there, then
// takes the way; the events it makes are handled in that same pass.
void takeWayIn(QtForms& forms, void (*way)(QtForms&), bool playback) {
    auto* timer = new QTimer(&forms.window());
    timer->setInterval(playback ? 1 : 0);
    QObject::connect(timer, &QTimer::timeout, [&forms, way, playback, timer] {
        if (inPlayback(forms) != playback) return;
        timer->stop();
        std::printf("%s\n", playback ? "playback" : "loading");
        std::fflush(stdout);
        way(forms);
    });
    timer->start();
}

}  // namespace

int main(int argc, char** argv) {
    const bool withWay = argc == 4 && kWays.count(argv[2]) &&
                         (std::string(argv[3]) == "loading" || std::string(argv[3]) == "playback");
    if (argc != 2 && !withWay) {
        std::fprintf(stderr, "usage: %s <description-file> [<way> loading|playback]\n", argv[0]);
        return 64;
    }
    std::vector<std::uint8_t> blob;
    try {
        blob = support::readFile(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 66;
    }
    int qtArgc = 1;
    return viewer::runViewer(qtArgc, argv, blob, [&](QtForms& forms) {
        std::printf("built\n");
        std::fflush(stdout);
        if (withWay) takeWayIn(forms, kWays.at(argv[2]), std::string(argv[3]) == "playback");
    });
}
