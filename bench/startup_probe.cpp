// The viewer's start-up, run by the program's own steps (viewer::runViewer), that ends the
// process as soon as the first frame is on screen: right after the first pending-event pass
// that follows the showing of a picture (the picture is painted and flushed within that pass),
// once the display server has handled everything the pass sent. It prints the moments of its
// start-up on one line (startup_stamps.h). The option --bus-autolaunch asks for a session bus
// to be started where none is set, as the program did before it guarded against it.
#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "form1.h"
#include "form1_description.h"
#include "forms/qt_forms.h"
#include "startup_stamps.h"
#include "viewer_app.h"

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

// Stamps the program's own moments of start-up, watches its first paint, and stands between
// Form1 and its window to see Activate and the showing of the first frame.
class ProbeWatch : public viewer::RunWatch {
public:
    void moment(const char* name) override { stamps.stamp(name); }
    void built(rt::qt::QtForms& forms) override {
        forms.widget("Picture1")->installEventFilter(&paints_);
    }
    rt::Forms& formsFor(rt::qt::QtForms& forms) override { return probe_.emplace(forms); }
    rt::FormHandlers& handlersFor(Form1& form) override { return handlers_.emplace(form); }

private:
    PaintStamps paints_;
    std::optional<FirstFrameForms> probe_;
    std::optional<StampedHandlers> handlers_;
};

bool hasOption(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    stamps.stamp("main_entered");
    // The address that libdbus takes where none is set: the first D-Bus use starts a bus.
    // The program's guard leaves a set address alone.
    if (hasOption(argc, argv, "--bus-autolaunch"))
        setenv("DBUS_SESSION_BUS_ADDRESS", "autolaunch:", /*overwrite=*/0);
    ProbeWatch watch;
    const int status = viewer::runViewer(argc, argv, viewer::form1Description(), watch);
    std::cerr << "startup-probe: the program ended before its first frame, status " << status
              << std::endl;
    return status == 0 ? 1 : status;
}
