#include "viewer_app.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <cstdlib>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "errors/uncaught.h"
#include "forms/qt_forms.h"
#include "window_icon.h"

namespace viewer {

namespace {

int refuseStart(std::string_view why) {
    std::cerr << "bolvinet-vcr: " << why << std::endl;
    return kStartupFailedStatus;
}

bool isSet(const char* value) { return value && *value; }

// A connection to the X display that the toolkit will open its window on, if it will, held
// until the toolkit has made its own. Unless started with -noreset, an X server resets itself
// when its last client leaves, and a client that comes meanwhile waits for that or is refused.
class DisplayCheck {
public:
    DisplayCheck() {
        if (!opensOnX11(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                        std::getenv("XDG_SESSION_TYPE")))
            return;
        const char* display = std::getenv("DISPLAY");
        if (!isSet(display)) {
            refusal_ = "cannot open display: DISPLAY is not set";
            return;
        }
        connection_ = xcb_connect(display, nullptr);
        if (xcb_connection_has_error(connection_)) {
            refusal_ = "cannot open display '" + std::string(display) + "'";
            release();
        }
    }
    ~DisplayCheck() { release(); }
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Why the window cannot open, as one line; nothing if it can.
    const std::optional<std::string>& refusal() const { return refusal_; }
    void release() {
        if (connection_) xcb_disconnect(connection_);
        connection_ = nullptr;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    std::optional<std::string> refusal_;
};

// The toolkit sees the program's name and no option: the program takes no command line.
struct ToolkitArguments {
    explicit ToolkitArguments(int argc, char** argv)
        : argv{argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr} {}
    int argc = 1;
    char* argv[2];
    static inline char fallbackName[] = "bolvinet-vcr";
};

}  // namespace

rt::Forms& RunWatch::formsFor(rt::qt::QtForms& forms) { return forms; }

bool opensOnX11(const char* qpaPlatform, const char* waylandDisplay, const char* sessionType) {
    if (isSet(qpaPlatform)) {
        // One platform, maybe with options ("xcb:option"); a list tries the next on failure.
        const std::string_view platform = qpaPlatform;
        return platform.substr(0, platform.find(':')) == "xcb" &&
               platform.find(';') == std::string_view::npos;
    }
    return !isSet(waylandDisplay) &&
           !(isSet(sessionType) && std::string_view(sessionType) == "wayland");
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
    // The toolkit would print several lines and abort where the display cannot be opened.
    DisplayCheck display;
    if (display.refusal()) return refuseStart(*display.refusal());
    watch.moment("display_checked");
    ToolkitArguments arguments(argc, argv);
    QApplication app(arguments.argc, arguments.argv);
    display.release();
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
