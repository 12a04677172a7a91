#include "game/motion/LookAtTarget.h"

#include "engine/core/scene/FieldTraits.h"
#include "engine/render/Camera.h"

namespace ringfall {

RF_COMPONENT(LookAtTarget) {
    t.Field("target", &LookAtTarget::target);
    t.Field("lookatMainCamera", &LookAtTarget::lookatMainCamera);
    t.Field("negativeDirection", &LookAtTarget::negativeDirection);
}

void LookAtTarget::Update() {
    if (lookatMainCamera) {
        // Without a main camera there is nothing to face this frame.
        rf::Camera* main = rf::Camera::Main();
        if (!main) return;
        target = rf::Ref<rf::Transform>(main->GetTransform());
    }
    rf::Transform* t = target.Get();
    if (!t) return;
    rf::Transform& self = GetTransform();
    const glm::vec3 own = self.Position();
    const glm::vec3 d = negativeDirection ? own - t->Position() : t->Position() - own;
    // A zero direction (same position) keeps the rotation.
    self.LookAt(own + d);
}

}  // namespace ringfall
