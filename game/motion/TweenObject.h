#pragma once
// Moves its object from a start point toward an end point by a fraction of the way per second.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace ringfall {

/// Covers speed x frame time of the remaining way each frame and stops once a frame's step is
/// shorter than stopDistance, optionally destroying its object. A paused frame (frame time 0)
/// does nothing; a step that would pass the end lands on it.
class TweenObject final : public rf::Component {
public:
    bool autoDestroy = true;    ///< destroy the object when the movement stops by itself
    glm::vec3 start{0.0f};      ///< world position where a movement begins
    glm::vec3 end{0.0f};        ///< world position moved toward
    float speed = 1.0f;         ///< fraction of the remaining way per second of game time
    float stopDistance = 0.1f;  ///< stop in the first frame whose step is shorter than this

    /// Activates the object, places it at start and starts moving.
    void StartTween();
    /// Stores the points, then starts as StartTween().
    void StartTween(const glm::vec3& from, const glm::vec3& to);
    /// Stops where the object is, without destroying it.
    void StopTween();
    /// True while a movement is under way.
    bool Tweening() const { return tweening_; }

    void Update() override;

private:
    bool tweening_ = false;
};

}  // namespace ringfall
