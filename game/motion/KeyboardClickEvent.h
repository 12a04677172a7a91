#pragma once
// A key that presses the interface button on its object (by default Escape, which is also the
// phone's back key).

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace ringfall {

/// While listening, clicks the button on its object in the frame the key is released: the
/// button's click event runs as for a pointer click, when the button's object is active and
/// the button itself is interactable. Nothing else of a pointer click happens.
class KeyboardClickEvent final : public rf::Component {
public:
    /// Warning given once when the object carries no button.
    static constexpr const char* kNoButtonWarning =
        "[KeyboardClickEvent] '{0}' has no Button to click";

    bool isListening = false;                            ///< respond to the key at all
    rf::KeyCode listeningKeycode = rf::KeyCode::Escape;  ///< the key whose release clicks

    void Update() override;

private:
    bool warned_ = false;
};

}  // namespace ringfall
