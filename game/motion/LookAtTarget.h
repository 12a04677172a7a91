#pragma once
// Turns its object every frame to face a target, or to turn its back on it.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace ringfall {

/// Faces target (or the scene's main camera) every frame with world up; negativeDirection turns
/// its back to it instead.
class LookAtTarget final : public rf::Component {
public:
    rf::Ref<rf::Transform> target;  ///< the object faced
    // "lookat" in lower case because the scene files rely on it.
    bool lookatMainCamera = false;   ///< take the main camera as the target, anew every frame
    bool negativeDirection = false;  ///< face away from the target

    void Update() override;
};

}  // namespace ringfall
