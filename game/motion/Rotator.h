#pragma once
// Spins its object about its own axes at a constant rate.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace ringfall {

/// Turns its object every frame, in its own frame, by rotation x speed degrees per second of
/// scaled game time (so it stands still while the clock is stopped).
class Rotator final : public rf::Component {
public:
    glm::vec3 rotation{0.0f};  ///< Euler degrees per second about the own x, y and z axes
    float speed = 1.0f;        ///< multiplier of rotation

    void Update() override;
};

}  // namespace ringfall
