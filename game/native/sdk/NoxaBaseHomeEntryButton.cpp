/*
 * Switches the scale and rotation movers found on the button's own object on and off. Awake looks
 * them up once and then has the object destroyed, so the start and stop operations have something
 * to act on only until that removal. After it the references are empty and the calls do nothing.
 */
#include "game/native/sdk/NoxaBaseHomeEntryButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(NoxaBaseHomeEntryButton) {
    t.Method("startScalerAnim", &NoxaBaseHomeEntryButton::startScalerAnim);
    t.Method("stopScalerAnim", &NoxaBaseHomeEntryButton::stopScalerAnim);
    t.Method("startRotateAnim", &NoxaBaseHomeEntryButton::startRotateAnim);
    t.Method("stopRotateAnim", &NoxaBaseHomeEntryButton::stopRotateAnim);
}

void NoxaBaseHomeEntryButton::Awake() {
    entryButton = rf::Ref<rf::Button>(GetComponent<rf::Button>());
    rotator = rf::Ref<ReverseRotator>(GetComponent<ReverseRotator>());
    scaler = rf::Ref<ReverseScaler>(GetComponent<ReverseScaler>());
    rf::Destroy(&GetGameObject());
}

void NoxaBaseHomeEntryButton::startScalerAnim() {
    if (ReverseScaler* s = scaler.Get()) s->SetEnabled(true);
}

void NoxaBaseHomeEntryButton::stopScalerAnim() {
    if (ReverseScaler* s = scaler.Get()) {
        // Disabling alone would leave the scale wherever the pulse had reached, so it is set back
        // to 1 once the mover is off.
        s->SetEnabled(false);
        s->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void NoxaBaseHomeEntryButton::startRotateAnim() {
    if (ReverseRotator* r = rotator.Get()) r->SetEnabled(true);
}

void NoxaBaseHomeEntryButton::stopRotateAnim() {
    if (ReverseRotator* r = rotator.Get()) {
        // Same order as for the scale: mover off first, then the angles to 0.
        r->SetEnabled(false);
        r->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
}

}  // namespace ringfall
