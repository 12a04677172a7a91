#pragma once
// Frame times of a whole-run benchmark: each frame's wall time as the game loop sees it (no
// forced wait for the rasteriser between frames), reported as median and 99th percentile.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace rfbench {

/// The CPU time of the calling thread, in seconds.
inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// The CPU time of the whole process (every thread, the rasteriser's too), in seconds.
inline double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// The command whose CPU time is the yardstick of a headless figure: a fixed amount of work that
/// runs at this machine's speed of the moment, so a ratio to it holds on a busy machine.
inline constexpr const char* kReferenceCommand =
    "head -c 200000000 /dev/zero | sha256sum >/dev/null";

/// Runs the reference command once and answers its CPU seconds (user and system of every process
/// of it), or a negative figure when it failed.
inline double ReferenceCpuSeconds() {
    auto children = [] {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    };
    const double before = children();
    if (std::system(kReferenceCommand) != 0) return -1;
    return children() - before;
}

/// Collects the wall and main-thread CPU time of frames; Report writes them as counters.
class FrameTimes {
public:
    /// Times one frame: `step` is whatever runs it.
    template <class Step>
    void Time(Step&& step) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuSeconds();
        const double all = ProcessCpuSeconds();
        step();
        cpuSeconds_ += ThreadCpuSeconds() - cpu;
        allCpuSeconds_ += ProcessCpuSeconds() - all;
        ++timed_;
        wallMs_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }

    /// Adds a time measured elsewhere (no CPU figure), in ms.
    void Add(double ms) { wallMs_.push_back(ms); }

    /// The frame time below which the given share (0..1) of the frames fall, in ms.
    double Percentile(double share) const {
        if (wallMs_.empty()) return 0;
        std::vector<double> sorted = wallMs_;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t i =
            std::min(sorted.size() - 1, std::size_t(share * double(sorted.size() - 1) + 0.5));
        return sorted[i];
    }

    /// median_ms, p99_ms, max_ms, the main thread's CPU a frame (main_cpu_ms) and the whole
    /// process's (all_cpu_ms: on a loaded machine a steadier measure of the work than the wall).
    void Report(benchmark::State& state) const {
        state.counters["median_ms"] = Percentile(0.5);
        state.counters["p99_ms"] = Percentile(0.99);
        state.counters["max_ms"] = Percentile(1.0);
        if (timed_ == 0) return;  // times added from elsewhere carry no CPU figure
        state.counters["main_cpu_ms"] = cpuSeconds_ * 1e3 / double(timed_);
        state.counters["all_cpu_ms"] = allCpuSeconds_ * 1e3 / double(timed_);
    }

private:
    std::vector<double> wallMs_;
    double cpuSeconds_ = 0;
    double allCpuSeconds_ = 0;
    std::size_t timed_ = 0;
};

}  // namespace rfbench
