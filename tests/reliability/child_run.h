// Runs the viewer's whole run in a child process (vcr-run-blob) on the offscreen platform and
// gives what it printed and how it ended, so that a crash shows as a crash.
#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

namespace reliability {

struct ChildResult {
    bool crashed = false;  // ended by a signal, or did not end in time
    int status = -1;
    std::string out, err;
};

class ChildRuns {
public:
    ChildRuns();
    // Writes `blob` to a file in a fresh folder; returns its path.
    std::string writeBlob(const std::vector<std::uint8_t>& blob, const std::string& name);
    // Runs `program` with `arguments`, up to `seconds` long.
    ChildResult run(const std::string& program, const std::vector<std::string>& arguments,
                    int seconds = 60);

private:
    QTemporaryDir dir_;
};

}  // namespace reliability
