// Bolvinet VCR: the window is built from its stored description, then Form1 runs.
#include <QApplication>
#include <future>
#include <iostream>

#include "errors/uncaught.h"
#include "form1.h"
#include "form1_description.h"
#include "forms/qt_forms.h"
#include "window_icon.h"

namespace {
constexpr int kStartupFailedStatus = 2;
}

int main(int argc, char** argv) {
    // Reading the description and decoding its pictures overlaps the start of the toolkit.
    auto loading = std::async(std::launch::async, [] { return rt::loadWindow(viewer::form1Description()); });
    QApplication app(argc, argv);
    QApplication::setApplicationName("bolvinet-vcr");
    QApplication::setApplicationDisplayName("Bolvinet VCR");
    QApplication::setWindowIcon(windowIcon());
    try {
        rt::qt::QtForms forms(loading.get());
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
