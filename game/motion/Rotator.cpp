/*
 * Scales the Euler rates by frame time: 90 degrees at speed 2 over 0.02 seconds turns 3.6 degrees.
 */
#include "game/motion/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(Rotator) {
    t.Field("rotation", &Rotator::rotation);
    t.Field("speed", &Rotator::speed);
}

void Rotator::Update() {
    const float k = rf::Time::Delta() * speed;
    GetTransform().Rotate(rotation * k, rf::Space::Self);
}

}  // namespace ringfall
