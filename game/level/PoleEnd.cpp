/*
 * Shortens or lengthens the named pole once, from its centre and vertical scale, so that only its
 * lower end moves.
 */
#include "game/level/PoleEnd.h"

#include "engine/core/Core.h"

namespace ringfall {
namespace {

constexpr float kCylinderHalfHeight = 1.0f;  // the built-in cylinder spans -1..1 before scaling

}  // namespace

void PoleEnd::Start() {
    rf::GameObject* found = rf::GameObject::Find(pole);
    if (found == nullptr) {
        rf::Log::Warning(kNoPole, pole);
        return;
    }
    rf::Transform& t = found->GetTransform();
    glm::vec3 position = t.Position();
    glm::vec3 scale = t.LocalScale();
    const float top = position.y + scale.y * kCylinderHalfHeight;
    const float bottom = GetTransform().Position().y;
    if (!(top > bottom)) return;
    // A pole centred at 0 with scale 10 spans -10 to 10; for a foot at -4 the scale becomes 7 and
    // the centre 3, which spans -4 to 10.
    scale.y = (top - bottom) / (2.0f * kCylinderHalfHeight);
    position.y = bottom + scale.y * kCylinderHalfHeight;
    t.SetLocalScale(scale);
    t.SetPosition(position);
}

RF_COMPONENT(PoleEnd) {
    t.Field("pole", &PoleEnd::pole);
}

}  // namespace ringfall
