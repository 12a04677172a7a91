/*
 * Carries a message text from the engine's by-name call to the handlers that asked for it. Init
 * puts the entry component on the hub's own object, which is how the entry finds the hub and
 * passes the text to Dispatch. Dispatch parses the text only to get the name; each matching
 * handler receives the original text and reads its own members from it.
 */
#include "game/native/messages/UNotificationCenter.h"

#include "game/common/ManagerSingleton.h"

#include <exception>
#include <optional>
#include <vector>

#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(UNotificationCenter) {}

RF_COMPONENT(KilnarMessageReceiver) {
    t.Method(KilnarMessageReceiver::kEntryName, &KilnarMessageReceiver::OnKilnarMessageReceive);
}

namespace {

constexpr const char* kDroppedText = "UNotificationCenter Message Dropped: {0}";

}  // namespace

void UNotificationCenter::Init() {
    // Read before InitManager sets instance_, so that a repeated Init does not add a second entry
    // component.
    const bool fresh = !Instance();
    UNotificationCenter& hub = InitManager(instance_, kObjectName);
    if (fresh) hub.GetGameObject().AddComponent<KilnarMessageReceiver>();
}

int UNotificationCenter::Dispatch(const std::string& json) {
    rf::Result<rf::Json> parsed = rf::json::TryParse(json);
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
    // A name no receiver handles is dropped without a word: a chatty native side must not fill
    // the log.
    if (targets.empty()) return 0;
    int run = 0;
    for (auto& receiver : targets) {
        // Looked up again because an earlier handler may have destroyed this receiver; it is then
        // skipped and not counted.
        UMessageReceiver* r = receiver.Get();
        const UMessageReceiver::Handler* handler =
            r ? r->FindHandler(message.messageName) : nullptr;
        if (!handler) continue;
        // Counted before the call, so two handlers of which one throws still give 2.
        ++run;
        // An exception ends only its own handler; the remaining receivers still get the message.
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
