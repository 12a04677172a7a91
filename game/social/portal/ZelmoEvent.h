#pragma once
// The portal bridge's events: a list of (receiver, handler) entries with the bridge's own rules.
// Unlike the engine's multicast event, a raise runs over the list as it stood when the raise
// began, and a handler's failure ends the raise and goes to the raiser.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace ringfall {

/// Who subscribed and with what: the receiver's instance id and a key of its handler.
struct ZelmoSubscriberKey {
    std::uint64_t receiver = 0;
    std::string handler;

    bool operator==(const ZelmoSubscriberKey&) const = default;
};

/// The key of a member function, to tell handlers of one receiver apart.
template <class M>
requires std::is_member_function_pointer_v<M> std::string ZelmoHandlerKey(M method) {
    std::string bytes(sizeof(M), '\0');
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
}

/// An event of handlers taking Args. Subscribing the same pair twice gives two entries;
/// unsubscribing removes the most recently added entry of the pair. An entry whose receiver
/// object is gone is skipped and dropped when the event is next raised.
template <class... Args>
class ZelmoEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds an entry; life, when given, is the receiver's liveness record.
    void Subscribe(ZelmoSubscriberKey key, Handler handler,
                   std::shared_ptr<rf::LifeBlock> life = nullptr) {
        auto next = std::make_shared<List>(*list_);
        next->push_back(std::make_shared<const Entry>(
            Entry{std::move(key), std::move(handler), std::move(life)}));
        list_ = std::move(next);
    }
    /// Adds a member function of an engine object as an entry.
    template <class R>
    requires std::is_base_of_v<rf::Object, R>
    void Subscribe(R& receiver, void (R::*method)(Args...)) {
        rf::Ref<R> ref(receiver);
        Subscribe(
            {receiver.InstanceId(), ZelmoHandlerKey(method)},
            [ref, method](Args... args) {
                if (R* r = ref.Get()) (r->*method)(args...);
            },
            receiver.Life());
    }
    /// Removes the most recently added entry of the pair; an unknown pair does nothing.
    void Unsubscribe(const ZelmoSubscriberKey& key) {
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i]->key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }
    /// Removes the most recently added entry of a member function of an engine object.
    template <class R>
    requires std::is_base_of_v<rf::Object, R>
    void Unsubscribe(const R& receiver, void (R::*method)(Args...)) {
        Unsubscribe({receiver.InstanceId(), ZelmoHandlerKey(method)});
    }
    /// True when no entry is subscribed.
    bool Empty() const { return Count() == 0; }
    /// Number of entries whose receiver still exists.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : *list_)
            if (e->Live()) ++n;
        return n;
    }
    /// Calls the entries in the order added, over the list as it stood at the start. An
    /// exception from a handler ends the raise and propagates.
    void Raise(Args... args) {
        std::shared_ptr<const List> snapshot = list_;
        bool sawGone = false;
        for (const auto& e : *snapshot) {
            if (!e->Live()) {
                sawGone = true;
                continue;
            }
            e->handler(args...);
        }
        if (sawGone) DropGone();
    }
    /// Removes every entry.
    void Clear() { list_ = std::make_shared<List>(); }

private:
    struct Entry {
        ZelmoSubscriberKey key;
        Handler handler;
        std::shared_ptr<rf::LifeBlock> life;
        bool Live() const { return !life || life->alive; }
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    void DropGone() {
        auto next = std::make_shared<List>();
        for (const auto& e : *list_)
            if (e->Live()) next->push_back(e);
        list_ = std::move(next);
    }

    // Replaced as a whole on every change, so a raise keeps the list it began with.
    std::shared_ptr<const List> list_ = std::make_shared<List>();
};

}  // namespace ringfall
