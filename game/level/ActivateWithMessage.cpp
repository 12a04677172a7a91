/*
 * Switches an object on before messaging it, so that the message finds it already active.
 */
#include "game/level/ActivateWithMessage.h"

namespace ringfall {

void ActivateWithMessage(const rf::Ref<rf::GameObject>& ref, const std::string& message) {
    rf::GameObject* object = ref.Get();
    if (!object) return;
    object->SetActive(true);
    if (!message.empty()) object->SendMessage(message);
}

}  // namespace ringfall
