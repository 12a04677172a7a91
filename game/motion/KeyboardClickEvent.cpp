/*
 * Raises the click event of the button on its own object when the chosen key is released.
 */
#include "game/motion/KeyboardClickEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace ringfall {

RF_COMPONENT(KeyboardClickEvent) {
    t.Field("isListening", &KeyboardClickEvent::isListening);
    t.Field("listeningKeycode", &KeyboardClickEvent::listeningKeycode);
}

void KeyboardClickEvent::Update() {
    if (!isListening || !rf::Input::GetKeyUp(listeningKeycode)) return;
    // Looked up at each release, so a button added later is found. warned_ keeps a missing one
    // from being logged at every release.
    rf::Button* button = GetComponent<rf::Button>();
    if (button == nullptr) {
        if (!warned_) rf::Log::Warning(kNoButtonWarning, GetGameObject().Name());
        warned_ = true;
        return;
    }
    // Only the button's own flag counts, not enclosing groups or whether it is enabled.
    if (button->GetGameObject().ActiveInHierarchy() && button->interactable)
        button->onClick.Invoke();
}

}  // namespace ringfall
