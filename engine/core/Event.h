#pragma once
// Multicast events: callables run in the order added.

#include <functional>
#include <memory>
#include <vector>

namespace rf {

/// A list of listeners run in the order added. A listener may add or remove listeners while the
/// list runs: added ones wait for the next invocation, removed ones are not called again.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns its id for Remove.
    int Add(Listener fn) {
        int id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
        return id;
    }
    /// Removes a listener by id; unknown ids are ignored.
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
        }
    }
    /// Removes every listener.
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    /// Number of listeners.
    std::size_t Count() const { return entries_.size(); }
    /// Calls every listener in order; an exception from one is caught, logged, and the rest run.
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->live) continue;
            InvokeGuarded(e->fn, args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool live;
    };
    static void InvokeGuarded(const Listener& fn, Args... args);
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

/// Runs a callable and logs any exception that escapes it (where names the boundary).
void RunGuarded(const char* where, const std::function<void()>& fn);

template <class... Args>
void Event<Args...>::InvokeGuarded(const Listener& fn, Args... args) {
    RunGuarded("event listener", [&] { fn(args...); });
}

}  // namespace rf
