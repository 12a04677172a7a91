#pragma once
// Receivers of native messages: components that list the messages they handle by name.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace ringfall {

/// The part every native message shares: the name of the handler that is to receive it.
struct UMessage {
    std::string messageName;

    /// Reads the shared part of a message object; members it does not know are ignored.
    static UMessage FromJson(const rf::Json& object);
};

/// Base of the components that receive native messages on the hub. A receiver lists each
/// message it handles in its table; a message reaches nothing else.
class UMessageReceiver : public rf::Component {
public:
    /// Receives the whole JSON text of one message.
    using Handler = std::function<void(const std::string& json)>;

    /// The handler of a message name (exact letter case), or nullptr.
    const Handler* FindHandler(std::string_view messageName) const;
    /// The message names this receiver handles, in the order added.
    std::vector<std::string> HandledNames() const;

protected:
    /// Adds the handler of a message name (a later one of the same name replaces it).
    void AddHandler(std::string messageName, Handler handler);
    /// Adds a member function of the receiver as the handler of a message name.
    template <class R>
    void AddHandler(std::string messageName, void (R::*fn)(const std::string&)) {
        AddHandler(std::move(messageName),
                   [this, fn](const std::string& json) { (static_cast<R*>(this)->*fn)(json); });
    }

private:
    std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace ringfall
