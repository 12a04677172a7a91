#pragma once
// Moves its object through a loop of local points, one tween leg per point.

#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace ringfall {

/// Visits points (local positions) in order and around again; one loop takes duration seconds,
/// split evenly among the points whatever their distances.
class PointArrayMovement final : public rf::Component {
public:
    std::vector<glm::vec3> points;     ///< local positions to visit
    float duration = 1.0f;             ///< seconds of one whole loop
    bool resetPositionOnStart = true;  ///< jump to the first point and head for the second

    /// Index of the point of the current or next leg; -1 before the first leg.
    int PointIndex() const { return pointIndex_; }

    void Update() override;

private:
    int pointIndex_ = -1;
    bool moving_ = false;
    rf::TweenHandle leg_;
};

}  // namespace ringfall
