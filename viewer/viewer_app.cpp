#include "viewer_app.h"

#include <QApplication>
#include <cstdlib>
#include <future>
#include <iostream>
#include <string_view>

#include "errors/uncaught.h"
#include "forms/qt_forms.h"
#include "toolkit_start.h"
#include "window_icon.h"

namespace viewer {

rt::Forms& RunWatch::formsFor(rt::qt::QtForms& forms) { return forms; }

int refuseStart(std::string_view why) {
    std::cerr << "bolvinet-vcr: " << why << std::endl;
    return kStartupFailedStatus;
}

int runViewer(int argc, char** argv, std::span<const std::uint8_t> description, RunWatch& watch) {
    // Without a session bus, the toolkit's accessibility bridge would try to start one while
    // the window is built (a fork and an exec that fails where dbus-launch is missing), and
    // the build waits for it. A screen reader always comes with a session bus, so nothing is lost.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/0);
    // Reading the description and decoding its pictures overlaps the start of the toolkit.
    auto loading = std::async(std::launch::async, [description, &watch] {
        watch.moment("load_start");
        auto window = rt::loadWindow(description);
        watch.moment("load_done");
        return window;
    });
    watch.moment("toolkit_start");
    const Toolkit toolkit(argc, argv);
    // The name titles the message box of a run-time error. No display name: Qt would add it
    // to the window's caption.
    QApplication::setApplicationName("Bolvinet VCR");
    watch.moment("app_ready");
    try {
        rt::LoadedWindow loaded = loading.get();
        watch.moment("load_taken");
        rt::qt::QtForms forms(std::move(loaded));
        watch.moment("window_built");
        forms.window().setWindowIcon(windowIcon());
        watch.moment("icon_set");
        watch.built(forms);
        Form1 form(watch.formsFor(forms));
        forms.run(watch.handlersFor(form));
    } catch (const rt::ProgramEnd&) {
        return 0;
    } catch (const rt::RuntimeError& e) {
        return rt::reportUncaught(e);
    } catch (const rt::StartupError& e) {
        return refuseStart(e.what());
    }
    return 0;
}

}  // namespace viewer
