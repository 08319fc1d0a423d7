// The viewer's start-up, built from the same pieces as the program, that ends the process
// as soon as the first frame is on screen: right after the first pending-event pass that
// follows the showing of a picture (the picture is painted and flushed within that pass),
// once the display server has handled everything the pass sent. It prints the moments of
// its start-up on one line (startup_stamps.h). The option --bus-autolaunch leaves out main's
// guard against starting a session bus, as the program was before it.
#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>

#include "form1.h"
#include "form1_description.h"
#include "forms/qt_forms.h"
#include "startup_stamps.h"
#include "window_icon.h"

namespace {

bench::StartupStamps stamps;

// Waits until the X server has handled every request sent so far, so the frame is on
// screen and not only on its way there. Nothing to wait for on other platforms.
void syncWithDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Passes everything on to the picture area, noting when a picture is shown.
class WatchedControl : public rt::Control {
public:
    WatchedControl(rt::Control& inner, bool& shown) : inner_(inner), shown_(shown) {}
    rt::PictureRef picture() const override { return inner_.picture(); }
    rt::Status setPicture(rt::PictureRef p) override {
        shown_ = true;
        return inner_.setPicture(std::move(p));
    }
    rt::Status setText(std::u16string_view t) override { return inner_.setText(t); }

private:
    rt::Control& inner_;
    bool& shown_;
};

// The runtime as Form1 sees it, ending the process after the pass that paints the first frame.
class FirstFrameForms : public rt::Forms {
public:
    explicit FirstFrameForms(rt::qt::QtForms& inner)
        : inner_(inner), picture1_(inner.control("Picture1"), shown_) {}
    rt::Control& control(std::string_view name) override {
        return name == "Picture1" ? picture1_ : inner_.control(name);
    }
    void doEvents() override {
        if (!shown_) return inner_.doEvents();
        stamps.stamp("frame_pass_start");
        inner_.doEvents();
        syncWithDisplay();
        stamps.stamp("frame_on_screen");
        stamps.print();
        std::_Exit(0);  // the time to tear down is not start-up
    }
    rt::Status hide() override { return inner_.hide(); }
    [[noreturn]] void end() override { throw rt::ProgramEnd{}; }  // as the Qt runtime does

private:
    rt::qt::QtForms& inner_;
    bool shown_ = false;
    WatchedControl picture1_;
};

// Form1's handlers, noting when Activate is raised (the window is on screen).
class StampedHandlers : public rt::FormHandlers {
public:
    explicit StampedHandlers(Form1& form) : form_(form) {}
    void Form_Activate() override {
        stamps.stamp("activate");
        form_.Form_Activate();
    }
    void Picture1_KeyPress(std::int16_t& a) override { form_.Picture1_KeyPress(a); }
    void Picture1_MouseMove(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        form_.Picture1_MouseMove(b, s, x, y);
    }
    void Picture1_Click() override { form_.Picture1_Click(); }
    void Picture1_DblClick() override { form_.Picture1_DblClick(); }

private:
    Form1& form_;
};

// Notes the start of every paint of the picture area.
class PaintStamps : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) stamps.stamp("paint");
        return QObject::eventFilter(o, e);
    }
};

bool hasOption(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    stamps.stamp("main_entered");
    if (!hasOption(argc, argv, "--bus-autolaunch"))
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/0);  // as main does
    auto loading = std::async(std::launch::async, [] {
        stamps.stamp("load_start");
        auto window = rt::loadWindow(viewer::form1Description());
        stamps.stamp("load_done");
        return window;
    });
    QApplication app(argc, argv);
    QApplication::setApplicationName("Bolvinet VCR");  // as runViewer does
    stamps.stamp("app_ready");
    try {
        rt::LoadedWindow loaded = loading.get();
        stamps.stamp("load_taken");
        rt::qt::QtForms forms(std::move(loaded));
        stamps.stamp("window_built");
        forms.window().setWindowIcon(windowIcon());
        stamps.stamp("icon_set");
        PaintStamps paints;
        forms.widget("Picture1")->installEventFilter(&paints);
        FirstFrameForms probe(forms);
        Form1 form(probe);
        StampedHandlers handlers(form);
        forms.run(handlers);
    } catch (const std::exception& e) {
        std::cerr << "startup-probe: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "startup-probe: ended before the first frame" << std::endl;
    }
    return 1;
}
