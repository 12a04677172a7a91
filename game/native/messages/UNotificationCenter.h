#pragma once
// The hub for messages from the native Android or iOS side: one persistent object that hands
// each message to the receivers attached to it.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/native/messages/UMessageReceiver.h"

namespace ringfall {

/// The hub component; its object also carries the native entry point and the receivers.
class UNotificationCenter : public rf::Component {
public:
    /// The name of the hub object, which the native side addresses.
    static constexpr const char* kObjectName = "UNotificationCenter";
    static constexpr const char* kNeedInitText = "UNotificationCenter Need To Init";

    /// Makes the persistent hub object once; a later call only logs.
    static void Init();
    /// The hub, or nullptr before Init (or once its object is gone).
    static UNotificationCenter* Instance() { return instance_.Get(); }

    /// Attaches a new receiver of type T to the hub (one more on every call); nullptr with an
    /// error line before Init.
    template <class T>
    requires std::is_base_of_v<UMessageReceiver, T>
    static T* AddUMessageReceiver() {
        UNotificationCenter* hub = Instance();
        if (!hub) {
            rf::Log::Error(kNeedInitText);
            return nullptr;
        }
        return &hub->GetGameObject().template AddComponent<T>();
    }

    /// Hands a message text to every receiver under the hub that handles its "messageName";
    /// answers the number of handlers run. A text that is no JSON object, a missing, empty or
    /// unknown name is logged and dropped.
    int Dispatch(const std::string& json);

private:
    static inline rf::Ref<UNotificationCenter> instance_;
};

/// The native entry point on the hub object, reached by the engine's message to
/// "UNotificationCenter" with the operation "OnKilnarMessageReceive". No message can name it.
class KilnarMessageReceiver : public rf::Component {
public:
    /// The operation the native side calls.
    static constexpr const char* kEntryName = "OnKilnarMessageReceive";

    /// Receives one message text from the native side.
    void OnKilnarMessageReceive(std::string json);
};

}  // namespace ringfall
