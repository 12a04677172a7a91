#pragma once
// The course's physics gravity, set from a scene.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace ringfall {

/// Sets the global physics gravity on its first frame; the setting outlives the component.
class GravitySetter final : public rf::Component {
public:
    glm::vec3 gravity{0.f};  ///< units per second squared

    void Start() override;
};

}  // namespace ringfall
