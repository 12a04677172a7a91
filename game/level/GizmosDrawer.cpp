/*
 * Draws one marker shape for two gizmo passes. OnDrawGizmos and OnDrawGizmosSelected differ only
 * in the colour they hand to DrawGizmo, which sets it before drawing. Awake drops the component
 * when the gizmo layer is off.
 */
#include "game/level/GizmosDrawer.h"

#include "engine/core/Core.h"

namespace ringfall {

void GizmosDrawer::Awake() {
    if (!rf::Gizmos::Enabled()) rf::Destroy(this);
}

void GizmosDrawer::DrawGizmo(const glm::vec4& color) {
    rf::Gizmos::SetColor(color);
    const rf::Transform& t = GetTransform();
    // The transform places the centre only; the sphere's radius comes from this component's
    // fields, without the object's own scale.
    const glm::vec3 center = t.TransformPoint(offset);
    switch (gizmosType) {
        case GizmosType::Sphere:
            rf::Gizmos::DrawSphere(center, scale * sphereRadius);
            break;
        case GizmosType::Cube: {
            // DrawCube takes just a centre and a size, so rotation can act only through the size
            // vector.
            const glm::vec3 size = applyRotation ? t.Rotation() * cubeSize : cubeSize;
            rf::Gizmos::DrawCube(center, size * scale);
            break;
        }
        default:
            break;
    }
}

void GizmosDrawer::OnDrawGizmos() {
    DrawGizmo(gizmosColor);
}

void GizmosDrawer::OnDrawGizmosSelected() {
    DrawGizmo(selectedColor);
}

RF_COMPONENT(GizmosDrawer) {
    t.Field("gizmosType", &GizmosDrawer::gizmosType);
    t.Field("gizmosColor", &GizmosDrawer::gizmosColor);
    t.Field("selectedColor", &GizmosDrawer::selectedColor);
    t.Field("scale", &GizmosDrawer::scale);
    t.Field("cubeSize", &GizmosDrawer::cubeSize);
    t.Field("sphereRadius", &GizmosDrawer::sphereRadius);
    t.Field("offset", &GizmosDrawer::offset);
    t.Field("applyRotation", &GizmosDrawer::applyRotation);
}

}  // namespace ringfall
