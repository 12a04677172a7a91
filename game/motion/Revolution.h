#pragma once
// Carries its object around a centre on a circle, a fixed angle each frame.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace ringfall {

/// Orbits its object about the line through center's position along axis by a number of degrees
/// per frame (not per second: at 30 frames per second the orbit is half as fast as at 60).
class Revolution final : public rf::Component {
public:
    rf::Ref<rf::Transform> center;      ///< the object turned around; none: no motion
    glm::vec3 axis{0.0f, 0.0f, 1.0f};   ///< world direction of the turning axis
    float autoRevolutionDegree = 0.0f;  ///< degrees per frame; below 1 in size turns nothing
    // "Addtion" is spelt so because the scene files rely on it.
    float autoRevolutionDegreeAddtion = 0.0f;  ///< extra degrees per frame, randomised at start
    bool reverse = false;                      ///< turn the other way
    bool randomReverse = false;                ///< pick reverse at random at start
    float autoDisableAfterTime = 0.0f;  ///< seconds until the component disables itself (0: never)

    /// Turns the object once about the axis by degrees (negated when reverse is set).
    void MoveAngle(float degrees);

    void Start() override;
    void Update() override;
};

}  // namespace ringfall
