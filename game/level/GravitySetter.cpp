/*
 * Applies the gravity field once, in Start; later changes to the field do nothing here.
 */
#include "game/level/GravitySetter.h"

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace ringfall {

void GravitySetter::Start() {
    rf::Physics::SetGravity(gravity);
}

RF_COMPONENT(GravitySetter) {
    t.Field("gravity", &GravitySetter::gravity);
}

}  // namespace ringfall
