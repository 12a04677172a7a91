/*
 * Checks calls into a hosting page by function name and passes them to an implementation: the
 * desktop one refuses them, the recording one stores them and can play the page's answer. Call is
 * the entry point, and DoCall runs after the name has passed. Answers do not come back through the
 * return value but are posted to the NativeMessages queue.
 */
#include "engine/platform/HostPage.h"

#include "engine/core/Log.h"

namespace rf {

bool IsPageFunctionName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    auto start = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
    };
    bool atStart = true;
    for (char c : name) {
        if (c == '.') {
            // A dot needs an identifier before it, so ".a" and "a..b" fail here; a trailing dot as
            // in "a." leaves atStart set and fails at the end.
            if (atStart) return false;
            atStart = true;
            continue;
        }
        if (atStart ? !start(c) : !(start(c) || (c >= '0' && c <= '9'))) return false;
        atStart = false;
    }
    return !atStart;
}

nlohmann::json PageArgsToJson(const std::vector<PageArg>& args) {
    nlohmann::json array = nlohmann::json::array();
    // Visiting pushes the held type itself, so a bool stays a JSON boolean and the text "5" stays
    // a string.
    for (const PageArg& arg : args)
        std::visit([&](const auto& value) { array.push_back(value); }, arg);
    return array;
}

NativeCall HostPage::Call(std::string_view function, std::vector<PageArg> args) {
    if (!IsPageFunctionName(function)) {
        Log::Warning("Page call refused: not a function name");
        return NativeCall::Failed("not a page function name");
    }
    return DoCall(std::string(function), args);
}

NativeCall DesktopHostPage::DoCall(const std::string& function, const std::vector<PageArg>&) {
    Log::Info("Page call {0}: no hosting page", function);
    return NativeCall::Unsupported("no hosting page");
}

void RecordingHostPage::OnCall(const std::string& function, Responder responder) {
    responders_[function] = std::move(responder);
}

NativeCall RecordingHostPage::SendToGame(std::string object, std::string method, std::string text) {
    return messages_.Post({std::move(object), std::move(method), std::move(text)});
}

NativeCall RecordingHostPage::DoCall(const std::string& function,
                                     const std::vector<PageArg>& args) {
    // The call is recorded before the responder lookup, so calls without a responder are kept too.
    calls_.push_back({function, args});
    auto it = responders_.find(function);
    if (it == responders_.end() || !it->second) return NativeCall::Done();
    std::optional<NativeMessage> reply = it->second(args);
    if (reply) {
        NativeCall posted = messages_.Post(std::move(*reply));
        // A reply the queue refuses is only logged; the page call itself still counts as done.
        if (!posted) Log::Error("Recorded page: answer dropped ({0})", posted.error);
    }
    return NativeCall::Done();
}

}  // namespace rf
