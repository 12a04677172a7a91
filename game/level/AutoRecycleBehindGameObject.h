#pragma once
// Recycling of course objects the player has left behind.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rf {
class Transform;
}  // namespace rf

namespace ringfall {

/// Switches its object off once it lies behind the reference object on a chosen axis.
class AutoRecycleBehindGameObject final : public rf::Component {
public:
    bool x = false;                    ///< test the x axis
    bool y = false;                    ///< test the y axis
    bool z = true;                     ///< test the z axis
    glm::vec3 behindDistance{0.f};     ///< per axis, how far behind the reference
    rf::Ref<rf::Transform> theObject;  ///< the reference object

    void Update() override;
};

}  // namespace ringfall
