/*
 * Runs a callback on a worker thread at fixed deadlines until closed; the closing flag, guarded by
 * the mutex, is what ends the loop.
 */
#include "engine/core/PeriodicTimer.h"

#include "engine/core/Event.h"

namespace rf {

// The thread starts here and uses the other members at once, so it must stay the last one
// declared.
PeriodicTimer::PeriodicTimer(std::chrono::milliseconds interval, std::function<void()> tick)
    : interval_(interval), tick_(std::move(tick)), thread_([this] { Run(); }) {}

PeriodicTimer::~PeriodicTimer() {
    Close();
}

void PeriodicTimer::Close() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    // A tick may call Close itself; joining its own thread would deadlock, so the loop just ends
    // after that tick.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool PeriodicTimer::Running() const {
    std::lock_guard lock(mutex_);
    return !closing_;
}

void PeriodicTimer::Run() {
    auto next = std::chrono::steady_clock::now() + interval_;
    std::unique_lock lock(mutex_);
    // The wait gives false at the deadline, which means tick, and true once closing.
    while (!wake_.wait_until(lock, next, [this] { return closing_; })) {
        // Released during the tick so that Close and Running do not block on the mutex meanwhile.
        lock.unlock();
        RunGuarded("timer tick", tick_);
        lock.lock();
        // Counted from the previous deadline, not from now, so delays do not add up; after a slow
        // tick the overdue ones follow back to back.
        next += interval_;
    }
}

}  // namespace rf
