#include "viewer_app.h"

#include <QApplication>
#include <future>
#include <iostream>

#include "errors/uncaught.h"
#include "form1.h"
#include "forms/qt_forms.h"
#include "window_icon.h"

namespace viewer {

int runViewer(int argc, char** argv, std::span<const std::uint8_t> description,
              const std::function<void(rt::qt::QtForms&)>& beforeActivate) {
    // Reading the description and decoding its pictures overlaps the start of the toolkit.
    auto loading =
        std::async(std::launch::async, [description] { return rt::loadWindow(description); });
    QApplication app(argc, argv);
    // The name titles the message box of a run-time error. No display name: Qt would add it
    // to the window's caption.
    QApplication::setApplicationName("Bolvinet VCR");
    try {
        rt::qt::QtForms forms(loading.get());
        forms.window().setWindowIcon(windowIcon());
        if (beforeActivate) beforeActivate(forms);
        Form1 form(forms);
        forms.run(form);
    } catch (const rt::ProgramEnd&) {
        return 0;
    } catch (const rt::RuntimeError& e) {
        return rt::reportUncaught(e);
    } catch (const rt::StartupError& e) {
        std::cerr << "bolvinet-vcr: " << e.what() << std::endl;
        return kStartupFailedStatus;
    }
    return 0;
}

}  // namespace viewer
