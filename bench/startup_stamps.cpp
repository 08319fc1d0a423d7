/*
 * Records named moments in milliseconds from one origin under a mutex, and prints them all on one
 * line.
 */
#include "startup_stamps.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

StartupStamps::StartupStamps() : origin_(std::chrono::steady_clock::now()) {
    // steady_clock is CLOCK_MONOTONIC on Linux, the clock the launcher reads.
    if (const char* launched = std::getenv("VCR_BENCH_LAUNCH_NS")) {
        origin_ = std::chrono::steady_clock::time_point(
            std::chrono::nanoseconds(std::strtoll(launched, nullptr, 10)));
        // The "main" moment exists only when the launcher gives a reading; otherwise the origin is
        // this construction itself.
        moments_.emplace_back("main", sinceOrigin());
    }
}

double StartupStamps::sinceOrigin() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - origin_)
        .count();
}

void StartupStamps::stamp(const std::string& name) {
    // The time is read before taking the lock, so waiting on another thread does not delay the
    // stamp.
    const double ms = sinceOrigin();
    std::lock_guard guard(lock_);
    moments_.emplace_back(name, ms);
}

void StartupStamps::print() const {
    std::lock_guard guard(lock_);
    for (const auto& [name, ms] : moments_) std::printf("%s=%.3f ", name.c_str(), ms);
    std::printf("\n");
    // Flushed here because the probe leaves with std::_Exit, which does not flush stdio.
    std::fflush(stdout);
}

}  // namespace bench
