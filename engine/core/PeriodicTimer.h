#pragma once
// A timer that calls a function at a fixed interval on a worker thread of its own.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace rf {

/// Calls the tick every interval on its own thread until Close; the tick must only touch state
/// that is safe to share (atomics). Close, and the destructor, wait for a running tick and join.
class PeriodicTimer {
public:
    /// Starts ticking at once; the first tick comes one interval from now.
    PeriodicTimer(std::chrono::milliseconds interval, std::function<void()> tick);
    /// Closes the timer.
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    /// Stops ticking and joins the thread; closing twice does nothing more.
    void Close();
    /// True until Close.
    bool Running() const;

private:
    void Run();

    std::chrono::milliseconds interval_;
    std::function<void()> tick_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace rf
