#include "failed_start.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace viewer {

namespace {

// How the toolkit's plugin loader reports a platform, the platform's name in quotes.
constexpr std::string_view kNotFound = "Could not find the Qt platform plugin \"";
constexpr std::string_view kNotLoaded = "Could not load the Qt platform plugin \"";

bool isSet(const char* value) { return value && *value; }

std::string quoted(std::string_view name) {
    std::string text(1, '\'');
    text.append(name).push_back('\'');
    return text;
}

// The platform that the plugin loader names after `prefix`; empty where the text is another.
std::string_view platformAfter(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return {};
    text.remove_prefix(prefix.size());
    return text.substr(0, text.find('"'));
}

enum class WindowSystem { X, Wayland, Other };

WindowSystem windowSystemOf(std::string_view platform) {
    if (platform == "xcb") return WindowSystem::X;
    if (platform.starts_with("wayland")) return WindowSystem::Wayland;
    return WindowSystem::Other;
}

enum class Fault {
    DisplayUnreached,  // the platform started and could not reach its display
    NotStarted,        // the platform loaded and did not start, for a reason of its own
    Missing,           // no plugin of that name
    NotLoaded,         // the plugin is there and cannot be loaded
};

// What one of the toolkit's messages tells of a platform it tried. A plugin that was found
// and still failed is `Found` until its load is tried again.
struct PlatformNews {
    enum Kind { DisplayUnreached, Missing, Found } kind;
    std::string_view platform;
};

std::optional<PlatformNews> platformNews(const ToolkitMessage& m) {
    // The platforms' own words for a display they could not reach.
    if (m.category == "qt.qpa.xcb" && m.text.starts_with("could not connect to display"))
        return PlatformNews{PlatformNews::DisplayUnreached, "xcb"};
    if (m.text.starts_with("Failed to create wl_display"))
        return PlatformNews{PlatformNews::DisplayUnreached, "wayland"};
    if (auto name = platformAfter(m.text, kNotFound); !name.empty())
        return PlatformNews{PlatformNews::Missing, name};
    if (auto name = platformAfter(m.text, kNotLoaded); !name.empty())
        return PlatformNews{PlatformNews::Found, name};
    return std::nullopt;
}

struct PlatformFault {
    std::string platform;
    Fault fault;
    std::string reason;  // NotLoaded: the loader's words
};

// Each platform the toolkit tried, with how it failed, in the toolkit's order.
std::vector<PlatformFault> platformFaults(const std::vector<ToolkitMessage>& said,
                                          const PluginLoadError& loadError) {
    std::vector<PlatformFault> faults;
    for (const ToolkitMessage& m : said) {
        const auto news = platformNews(m);
        if (!news) continue;
        const std::string name(news->platform);
        switch (news->kind) {
            case PlatformNews::DisplayUnreached:
                faults.push_back({name, Fault::DisplayUnreached, {}});
                break;
            case PlatformNews::Missing:
                faults.push_back({name, Fault::Missing, {}});
                break;
            case PlatformNews::Found: {
                // The platform's own message of its display came just before.
                const bool told = !faults.empty() &&
                                  faults.back().fault == Fault::DisplayUnreached &&
                                  windowSystemOf(faults.back().platform) == windowSystemOf(name);
                if (told) break;
                std::string reason = loadError(name);
                faults.push_back({name, reason.empty() ? Fault::NotStarted : Fault::NotLoaded,
                                  std::move(reason)});
                break;
            }
        }
    }
    return faults;
}

// How a platform's plugin is named in the line, and the Debian package that holds it.
struct PluginWords {
    const char* kind;
    const char* package;  // nullptr where no package of Debian's is known
};

PluginWords pluginWords(std::string_view platform) {
    switch (windowSystemOf(platform)) {
        case WindowSystem::X:
            return {"X platform plugin", "libqt6gui6"};
        case WindowSystem::Wayland:
            return {"Wayland platform plugin", "qt6-wayland"};
        case WindowSystem::Other:
            break;
    }
    return {"platform plugin", nullptr};
}

std::string pluginClause(const PlatformFault& f) {
    const PluginWords words = pluginWords(f.platform);
    std::string clause = std::string("the toolkit's ") + words.kind + " " + quoted(f.platform);
    if (f.fault == Fault::NotLoaded) return clause + " cannot be loaded: " + f.reason;
    clause += " is missing";
    if (words.package) clause.append(" (Debian's ").append(words.package).push_back(')');
    return clause;
}

// The first sentence of a message's first line.
std::string_view inShort(std::string_view text) {
    text = text.substr(0, text.find('\n'));
    const auto end = text.find(". ");
    return text.substr(0, end == std::string_view::npos ? text.size() : end);
}

std::string messageQuoted(const ToolkitMessage& m) {
    std::string text = m.category.empty() || m.category == "default" ? "" : m.category + ": ";
    text.append(inShort(m.text));
    return '"' + text + '"';
}

// "cannot open display ':9' or ...": the displays and platforms that could not be opened.
struct Opens {
    std::vector<std::string> tried;
    bool displayUnset = false;

    void add(const PlatformFault& f, const DisplayNames& names) {
        std::string what;
        if (f.fault == Fault::NotStarted) {
            what = "platform " + quoted(f.platform);
        } else if (windowSystemOf(f.platform) == WindowSystem::Wayland) {
            what = "Wayland display " +
                   quoted(isSet(names.waylandDisplay) ? names.waylandDisplay : "wayland-0");
        } else if (isSet(names.display)) {
            what = "display " + quoted(names.display);
        } else {
            displayUnset = true;
            return;
        }
        if (std::find(tried.begin(), tried.end(), what) == tried.end()) tried.push_back(what);
    }

    // The line's start; empty where nothing was opened.
    std::string head() const {
        if (tried.empty()) return displayUnset ? "cannot open display: DISPLAY is not set" : "";
        std::string line = "cannot open " + tried.front();
        for (std::size_t i = 1; i < tried.size(); ++i) line += " or " + tried[i];
        if (displayUnset) line += ", and DISPLAY is not set";
        return line;
    }
};

int settingValue(const char* value) {
    if (!isSet(value)) return 0;
    bool ok = false;
    const int n = QByteArray(value).toInt(&ok, 0);
    return ok ? n : 1;
}

// The toolkit's own count: fatal where one was left; below zero, the count never reaches it.
bool countDown(int& left) { return left != 0 && left-- == 1; }

}  // namespace

DisplayNames DisplayNames::fromEnvironment() {
    return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
}

std::string failedStartLine(const FailedStart& start, const DisplayNames& names,
                            const PluginLoadError& loadError) {
    Opens opens;
    std::vector<std::string> clauses;
    for (const PlatformFault& f : platformFaults(start.said, loadError)) {
        if (f.fault == Fault::DisplayUnreached || f.fault == Fault::NotStarted)
            opens.add(f, names);
        else if (const auto clause = pluginClause(f);
                 std::find(clauses.begin(), clauses.end(), clause) == clauses.end())
            clauses.push_back(clause);
    }
    const ToolkitMessage* last = start.said.empty() ? nullptr : &start.said.back();
    const bool explained = last && platformNews(*last);
    std::string line = opens.head();
    if (!start.stoppedBySetting.empty()) {
        const char* what = last && last->type == QtCriticalMsg ? "critical message" : "warning";
        std::string clause = start.stoppedBySetting + " stopped the toolkit at its " + what;
        if (last && !explained) clause += " " + messageQuoted(*last);
        clauses.push_back(clause);
    } else if (clauses.empty() && line.empty() && last) {
        clauses.push_back(std::string(inShort(last->text)));
    }
    const bool headless = line.empty();
    if (headless) line = "cannot open a window";
    for (std::size_t i = 0; i < clauses.size(); ++i)
        line.append(i == 0 && headless ? ": " : "; ").append(clauses[i]);
    return line;
}

FatalMessageCount::FatalMessageCount(const char* warnings, const char* criticals)
    : warningsLeft_(settingValue(warnings)), criticalsLeft_(settingValue(criticals)) {}

FatalMessageCount FatalMessageCount::fromEnvironment() {
    return {std::getenv("QT_FATAL_WARNINGS"), std::getenv("QT_FATAL_CRITICALS")};
}

const char* FatalMessageCount::count(QtMsgType type) {
    if (type == QtWarningMsg && countDown(warningsLeft_)) return "QT_FATAL_WARNINGS";
    if (type == QtCriticalMsg && countDown(criticalsLeft_)) return "QT_FATAL_CRITICALS";
    return nullptr;
}

}  // namespace viewer
