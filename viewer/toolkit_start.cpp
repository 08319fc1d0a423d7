#include "toolkit_start.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "viewer_app.h"

namespace viewer {

namespace {

// The program's name where argv gives none.
char fallbackName[] = "bolvinet-vcr";

bool isSet(const char* value) { return value && *value; }

// The platforms the toolkit tries, in order: those QT_QPA_PLATFORM lists (each maybe with
// options, "xcb:option"), or else X, after Wayland where the environment names a Wayland
// session or compositor.
std::vector<std::string_view> platformsTried(const WindowSystemNames& names) {
    if (!isSet(names.qpaPlatform)) {
        const bool wayland =
            names.waylandDisplay != nullptr ||
            (isSet(names.sessionType) && names.sessionType == std::string_view("wayland"));
        if (wayland) return {"wayland", "xcb"};
        return {"xcb"};
    }
    std::vector<std::string_view> platforms;
    std::string_view list = names.qpaPlatform;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        const std::string_view platform = entry.substr(0, entry.find(':'));
        if (!platform.empty()) platforms.push_back(platform);
    }
    return platforms;
}

std::string quoted(std::string_view name) {
    std::string text(1, '\'');
    text.append(name).push_back('\'');
    return text;
}

}  // namespace

WindowSystemNames WindowSystemNames::fromEnvironment() {
    return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
            std::getenv("XDG_SESSION_TYPE")};
}

std::string noWindowLine(const WindowSystemNames& names) {
    std::vector<std::string> tried;
    bool displayUnset = false;
    auto add = [&tried](std::string what) {
        if (std::find(tried.begin(), tried.end(), what) == tried.end()) tried.push_back(what);
    };
    for (std::string_view platform : platformsTried(names)) {
        if (platform == "xcb") {
            if (isSet(names.display))
                add("display " + quoted(names.display));
            else
                displayUnset = true;
        } else if (platform.starts_with("wayland")) {
            add("Wayland display " +
                quoted(isSet(names.waylandDisplay) ? names.waylandDisplay : "wayland-0"));
        } else {
            add("platform " + quoted(platform));
        }
    }
    if (tried.empty())
        return displayUnset ? "cannot open display: DISPLAY is not set" : "cannot open a window";
    std::string line = "cannot open " + tried.front();
    for (std::size_t i = 1; i < tried.size(); ++i) line += " or " + tried[i];
    if (displayUnset) line += ", and DISPLAY is not set";
    return line;
}

// The messages of one start of the toolkit, and where they went before it.
struct ToolkitStartWatch::Held {
    struct Message {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);

    static inline std::mutex mutex;
    static inline Held* current = nullptr;  // guarded by mutex
    std::vector<Message> messages;
    QtMessageHandler before = nullptr;
};

void ToolkitStartWatch::Held::hold(QtMsgType type, const QMessageLogContext& context,
                                   const QString& text) {
    // The toolkit's last word where no platform starts: what it says before is of no use.
    if (type == QtFatalMsg)
        std::_Exit(refuseStart(noWindowLine(WindowSystemNames::fromEnvironment())));
    auto copy = [](const char* s) { return std::string(s ? s : ""); };
    std::unique_lock lock(mutex);
    if (!current) {  // from another thread as the watch ended: pass it on now
        lock.unlock();
        qt_message_output(type, context, text);
        return;
    }
    current->messages.push_back({type, copy(context.file), copy(context.function),
                                 copy(context.category), context.line, text});
}

ToolkitStartWatch::ToolkitStartWatch() : held_(std::make_unique<Held>()) {
    std::lock_guard lock(Held::mutex);
    Held::current = held_.get();
    held_->before = qInstallMessageHandler(&Held::hold);
}

ToolkitStartWatch::~ToolkitStartWatch() {
    {
        std::lock_guard lock(Held::mutex);
        qInstallMessageHandler(held_->before);
        Held::current = nullptr;
    }
    for (const auto& m : held_->messages) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
}

Toolkit::Toolkit(int argc, char** argv)
    : argv_{argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr} {
    ToolkitStartWatch watch;
    app_ = std::make_unique<QApplication>(argc_, argv_);
}

Toolkit::~Toolkit() = default;

}  // namespace viewer
