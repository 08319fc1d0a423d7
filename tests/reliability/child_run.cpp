/*
 * Runs a program in a child process for the tests. Each ChildRuns owns a temporary folder that
 * holds written blobs and a private runtime folder. run starts the program on the offscreen
 * platform with that folder in its environment, waits up to the limit, then gathers how the child
 * ended and what it printed.
 */
#include "child_run.h"

#include <QDir>
#include <QFile>

#include "support/bytes.h"

namespace reliability {

ChildRuns::ChildRuns() {
    // Qt warns on every start without a private runtime folder; the tests read every line.
    QDir(dir_.path()).mkdir("xdg");
    // Owner-only rights make the folder private, so the warning does not reach the output the
    // tests read.
    QFile::setPermissions(dir_.filePath("xdg"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

std::string ChildRuns::writeBlob(const std::vector<std::uint8_t>& blob, const std::string& name) {
    const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
    support::writeFile(path, blob);
    return path;
}

ChildResult ChildRuns::run(const std::string& program, const std::vector<std::string>& arguments,
                           int seconds) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir_.filePath("xdg"));
    child.setProcessEnvironment(env);
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    child.start(QString::fromStdString(program), args);
    ChildResult r;
    // On a timeout the child is killed and waited for, so its status and output are read from a
    // finished process, and a timeout counts as a crash.
    if (!child.waitForFinished(seconds * 1000)) {
        child.kill();
        child.waitForFinished();
        r.crashed = true;
    }
    // An exit by crash within the time limit also counts as a crash.
    r.crashed = r.crashed || child.exitStatus() == QProcess::CrashExit;
    r.status = child.exitCode();
    r.out = child.readAllStandardOutput().toStdString();
    r.err = child.readAllStandardError().toStdString();
    return r;
}

}  // namespace reliability
