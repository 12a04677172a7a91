/*
 * Plays the configured sound, and a haptic impact when enabled, on each click of a button on the
 * same object. Awake builds the listener, Start registers it and OnDestroy removes it by the
 * stored id; SendOnClickEvent reaches the same feedback without a button.
 */
#include "game/audiofx/ButtonClickEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Button.h"

RF_ENUM_NAMES(rf::HapticImpact, {"Light", 0}, {"Medium", 1}, {"Heavy", 2});

namespace ringfall {

RF_COMPONENT(ButtonClickEffect) {
    t.Field("effectClip", &ButtonClickEffect::effectClip);
    t.Field("enableTapicImpact", &ButtonClickEffect::enableTapicImpact);
    t.Field("impactFeedback", &ButtonClickEffect::impactFeedback);
    t.Field("volume", &ButtonClickEffect::volume);
    t.Method("SendOnClickEvent", &ButtonClickEffect::SendOnClickEvent);
}

void ButtonClickEffect::Awake() {
    clickAction_ = [this] { OnButtonClick(); };
}

void ButtonClickEffect::Start() {
    if (rf::Button* button = GetComponent<rf::Button>())
        listenerId_ = button->onClick.AddListener(clickAction_);
}

void ButtonClickEffect::OnDestroy() {
    // Id 0 means that Start registered nothing, so there is no listener to remove.
    if (listenerId_ == 0) return;
    if (rf::Button* button = GetComponent<rf::Button>())
        button->onClick.RemoveListener(listenerId_);
    listenerId_ = 0;
}

void ButtonClickEffect::SendOnClickEvent() {
    OnButtonClick();
}

void ButtonClickEffect::OnButtonClick() {
    if (enableTapicImpact) AudioManager::PlayTapticImpact(impactFeedback, false);
    AudioManager::PlayEffect(effectClip, volume);
}

}  // namespace ringfall
