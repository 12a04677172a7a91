#include "game/native/messages/UNotificationCenter.h"

#include "game/app/ManagerSingleton.h"

#include <exception>
#include <optional>
#include <vector>

#include "engine/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(UNotificationCenter) {}

RF_COMPONENT(KilnarMessageReceiver) {
    t.Method(KilnarMessageReceiver::kEntryName, &KilnarMessageReceiver::OnKilnarMessageReceive);
}

namespace {

constexpr const char* kDroppedText = "UNotificationCenter Message Dropped: {0}";
constexpr std::size_t kMaxLoggedName = 64;

// A name from outside, quoted and escaped, short enough for a log line.
std::string Quoted(std::string_view name) {
    std::string cut(name.substr(0, kMaxLoggedName));
    return rf::Json(cut).dump(-1, ' ', true, rf::Json::error_handler_t::replace) +
           (name.size() > kMaxLoggedName ? "..." : "");
}

}  // namespace

void UNotificationCenter::Init() {
    const bool fresh = !Instance();
    UNotificationCenter& hub = InitManager(instance_, kObjectName);
    if (fresh) hub.GetGameObject().AddComponent<KilnarMessageReceiver>();
}

int UNotificationCenter::Dispatch(const std::string& json) {
    std::optional<rf::Json> parsed = rf::json::TryParse(json);
    if (!parsed || !parsed->is_object()) {
        rf::Log::Warning(kDroppedText, "the text is not a JSON object");
        return 0;
    }
    UMessage message = UMessage::FromJson(*parsed);
    if (message.messageName.empty()) {
        rf::Log::Warning(kDroppedText, "no messageName");
        return 0;
    }
    // Take the receivers first: a handler may add or remove receivers while the message runs.
    std::vector<rf::Ref<UMessageReceiver>> targets;
    for (UMessageReceiver* r : GetGameObject().GetComponentsInChildren<UMessageReceiver>())
        if (r->FindHandler(message.messageName)) targets.emplace_back(r);
    if (targets.empty()) {
        rf::Log::Warning(kDroppedText, "no receiver handles " + Quoted(message.messageName));
        return 0;
    }
    int run = 0;
    for (auto& receiver : targets) {
        UMessageReceiver* r = receiver.Get();
        const UMessageReceiver::Handler* handler =
            r ? r->FindHandler(message.messageName) : nullptr;
        if (!handler) continue;
        ++run;
        try {
            (*handler)(json);
        } catch (const std::exception& e) {
            rf::Log::Exception("Native message handler", e);
        } catch (...) {
            rf::Log::ExceptionUnknown("Native message handler");
        }
    }
    return run;
}

void KilnarMessageReceiver::OnKilnarMessageReceive(std::string json) {
    if (auto* hub = GetComponent<UNotificationCenter>())
        hub->Dispatch(json);
    else
        rf::Log::Warning(kDroppedText, "no hub on this object");
}

}  // namespace ringfall
