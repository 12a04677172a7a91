#pragma once
// A camera that glides after one point, looks at another and rolls with a third.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/motion/UpdateMode.h"

namespace ringfall {

/// Moves its camera toward moveTo, turns it to look at lookAt with its up following rollTo's up
/// (world up without rollTo). Position and up are smoothed critically with chaseTime.
class ChaseCamera final : public rf::Component {
public:
    rf::Ref<rf::Transform> lookAt;  ///< the point looked at
    rf::Ref<rf::Transform> moveTo;  ///< the point moved to
    rf::Ref<rf::Transform> rollTo;  ///< the object whose up direction the camera takes
    float chaseTime = 0.5f;         ///< smooth time in seconds (a negative value is raised to 0)
    UpdateMode updateType = UpdateMode::AfterFrame;  ///< the hook that runs the chase step

    /// One smoothed step toward the points with the current frame's (or physics step's) time.
    void Chase();
    /// Places the camera on its points at once, without smoothing (used outside play).
    void Snap();

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    glm::vec3 positionVelocity_{0.0f};
    glm::vec3 upVelocity_{0.0f};
};

/// A pair of points to hand to a chase camera, on its first frame or when called.
class ChaseCameraTarget final : public rf::Component {
public:
    rf::Ref<rf::Transform> moveTo;      ///< given to the camera as its moveTo
    rf::Ref<rf::Transform> lookAt;      ///< given to the camera as its lookAt
    rf::Ref<ChaseCamera> targetCamera;  ///< the camera retargeted
    bool setOnStart = false;            ///< retarget on this component's first frame in play

    /// Gives the camera this pair of points; its roll object, time and smoothing stay.
    void SetAsTarget();

    void Start() override;
};

}  // namespace ringfall
