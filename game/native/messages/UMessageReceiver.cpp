/*
 * Keeps a receiver's handlers as name and function pairs, searched from the front, and reads the
 * one message member that the search needs.
 */
#include "game/native/messages/UMessageReceiver.h"

namespace ringfall {

UMessage UMessage::FromJson(const rf::Json& object) {
    UMessage m;
    auto it = object.find("messageName");
    // A missing or non-text name leaves messageName empty, which Dispatch drops.
    if (it != object.end() && it->is_string()) m.messageName = it->get<std::string>();
    return m;
}

const UMessageReceiver::Handler* UMessageReceiver::FindHandler(std::string_view name) const {
    // The answer points into handlers_, so adding a new name later can invalidate it.
    for (auto& [n, h] : handlers_)
        if (n == name) return &h;
    return nullptr;
}

std::vector<std::string> UMessageReceiver::HandledNames() const {
    std::vector<std::string> names;
    for (auto& entry : handlers_) names.push_back(entry.first);
    return names;
}

void UMessageReceiver::AddHandler(std::string name, Handler handler) {
    for (auto& entry : handlers_)
        if (entry.first == name) {
            // Replacing in place keeps the name's position in HandledNames.
            entry.second = std::move(handler);
            return;
        }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

}  // namespace ringfall
