#include "toolkit_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "failed_start.h"
#include "viewer_app.h"

namespace viewer {

namespace {

// The program's name where argv gives none.
char fallbackName[] = "bolvinet-vcr";

// Standard error sent nowhere while it lives: the plugin loader may speak while it is asked
// why a plugin does not load, and the program's one line must stay one.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// The folders the toolkit looks in for platform plugins.
QStringList platformPluginFolders() {
    QStringList folders;
    if (const QString named = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !named.isEmpty())
        folders.append(named);
    for (const QString& path : QCoreApplication::libraryPaths())
        folders.append(path + "/platforms");
    return folders;
}

// The loader's reason, in short: "Cannot load library <plugin>: (<what failed>)" says
// <what failed>.
std::string loaderReason(const QString& error) {
    const qsizetype open = error.indexOf(QStringLiteral(": ("));
    if (open < 0 || !error.endsWith(u')')) return error.toStdString();
    return error.mid(open + 3, error.size() - open - 4).toStdString();
}

// Why the toolkit's plugin for `platform` cannot be loaded; empty where it loads or there is
// none. The plugin's name is read from its file without loading it.
std::string pluginLoadError(std::string_view platform) {
    const QString name = QString::fromUtf8(platform.data(), qsizetype(platform.size()));
    const QuietStandardError quiet;
    for (const QString& folder : platformPluginFolders()) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonArray keys = QPluginLoader(file.absoluteFilePath())
                                        .metaData()
                                        .value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            const bool named = std::any_of(keys.begin(), keys.end(), [&name](const auto& key) {
                return key.toString().compare(name, Qt::CaseInsensitive) == 0;
            });
            if (!named) continue;
            QLibrary library(file.absoluteFilePath());
            return library.load() ? std::string() : loaderReason(library.errorString());
        }
    }
    return {};
}

}  // namespace

// The messages of one start of the toolkit, and where they went before it.
struct ToolkitStartWatch::Held {
    // What the toolkit said, and where in its source, to pass it on as it came.
    struct Message {
        ToolkitMessage said;
        std::string file, function;
        int line;
    };
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);
    [[noreturn]] void stop(const char* setting);

    static inline std::mutex mutex;
    static inline Held* current = nullptr;            // guarded by mutex
    static inline QtMessageHandler before = nullptr;  // guarded by mutex
    std::vector<Message> messages;
    FatalMessageCount fatal = FatalMessageCount::fromEnvironment();
};

void ToolkitStartWatch::Held::hold(QtMsgType type, const QMessageLogContext& context,
                                   const QString& text) {
    auto copy = [](const char* s) { return std::string(s ? s : ""); };
    std::unique_lock lock(mutex);
    if (!current) {
        // From another thread as the watch ended: straight to the handler now in place,
        // since the toolkit passes what a handler logs itself to standard error instead.
        const QtMessageHandler handler = before;
        lock.unlock();
        handler(type, context, text);
        return;
    }
    current->messages.push_back({{type, copy(context.category), text.toStdString()},
                                 copy(context.file),
                                 copy(context.function),
                                 context.line});
    const char* setting = current->fatal.count(type);
    if (type == QtFatalMsg || setting) current->stop(setting);
}

void ToolkitStartWatch::Held::stop(const char* setting) {
    FailedStart start;
    for (const Message& m : messages) start.said.push_back(m.said);
    if (setting) start.stoppedBySetting = setting;
    std::_Exit(
        refuseStart(failedStartLine(start, DisplayNames::fromEnvironment(), pluginLoadError)));
}

ToolkitStartWatch::ToolkitStartWatch() : held_(std::make_unique<Held>()) {
    std::lock_guard lock(Held::mutex);
    Held::current = held_.get();
    Held::before = qInstallMessageHandler(&Held::hold);
}

ToolkitStartWatch::~ToolkitStartWatch() {
    QtMessageHandler handler = nullptr;
    {
        std::lock_guard lock(Held::mutex);
        handler = Held::before;
        qInstallMessageHandler(handler);
        Held::current = nullptr;
    }
    // Straight to the handler: the toolkit counted these messages towards its fatal settings
    // as they came, and would count them again.
    for (const auto& m : held_->messages) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.said.category.c_str());
        handler(m.said.type, context, QString::fromStdString(m.said.text));
    }
}

Toolkit::Toolkit(int argc, char** argv)
    : argv_{argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr} {
    ToolkitStartWatch watch;
    app_ = std::make_unique<QApplication>(argc_, argv_);
}

Toolkit::~Toolkit() = default;

}  // namespace viewer
