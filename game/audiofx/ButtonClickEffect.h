#pragma once
// A click sound and an optional haptic impact for an interface button.

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/audiofx/AudioManager.h"

namespace ringfall {

/// Plays its feedback on every click of the button on its object; without a button it serves
/// SendOnClickEvent only.
class ButtonClickEffect : public rf::Component {
public:
    /// The click sound.
    rf::ClipPtr effectClip;
    /// Also play a haptic impact on each click ("Tapic" spelt so because the scene files rely on
    /// it).
    bool enableTapicImpact = false;
    /// Style of that impact.
    HapticImpactStyle impactFeedback = HapticImpactStyle::Light;
    /// Volume scale of the click sound.
    float volume = 1.0f;

    /// Runs the click feedback without a click (for scene bindings and animations).
    void SendOnClickEvent();

    /// Makes the listener.
    void Awake() override;
    /// Listens to the button on the same object.
    void Start() override;
    /// Stops listening to the button when it is still there.
    void OnDestroy() override;

private:
    void OnButtonClick();

    std::function<void()> clickAction_;
    int listenerId_ = 0;
};

}  // namespace ringfall
