#pragma once
// An authoring marker: a sphere or a box at its object, drawn by the gizmo layer.

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/scene/Reflection.h"
#include "engine/render/Gizmos.h"

namespace ringfall {

/// Draws a marker at its object in the gizmo layer. Without the layer (the game as shipped) it
/// removes itself on creation, leaving its object and the object's other components.
class GizmosDrawer final : public rf::Component, public rf::GizmoSource {
public:
    /// The marker shape; also the preview shape of the matrix unit spawner.
    enum class GizmosType : int32_t { Cube = 0, Sphere = 1 };

    GizmosType gizmosType = GizmosType::Sphere;    ///< the shape drawn
    glm::vec4 gizmosColor{0.5f, 0.5f, 0.5f, 1.f};  ///< general pass
    glm::vec4 selectedColor{0.f, 0.f, 1.f, 1.f};   ///< pass for selected objects
    float scale = 1.f;                             ///< factor on radius and box size
    glm::vec3 cubeSize{1.f};                       ///< the box's size before scale
    float sphereRadius = 0.5f;                     ///< the sphere's radius before scale
    glm::vec3 offset{0.f};                         ///< centre in the object's local space
    bool applyRotation = true;  ///< turn the box's size vector by the object's rotation

    /// Makes the colour current and draws the shape (nothing for a value outside the enum).
    void DrawGizmo(const glm::vec4& color);

    void Awake() override;
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;
};

}  // namespace ringfall

RF_ENUM_NAMES(ringfall::GizmosDrawer::GizmosType, {"Cube", 0}, {"Sphere", 1});
