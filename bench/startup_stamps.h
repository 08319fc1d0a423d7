// Moments of one start-up, in milliseconds from the launch of the process when the launcher
// gives its clock reading (VCR_BENCH_LAUNCH_NS, CLOCK_MONOTONIC nanoseconds), else from main.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class StartupStamps {
public:
    StartupStamps();
    // Records the moment `name` now; safe from any thread.
    void stamp(const std::string& name);
    // Prints every moment on one line as name=milliseconds, in the order recorded.
    void print() const;

private:
    double sinceOrigin() const;

    std::chrono::steady_clock::time_point origin_;
    mutable std::mutex lock_;
    std::vector<std::pair<std::string, double>> moments_;
};

}  // namespace bench
