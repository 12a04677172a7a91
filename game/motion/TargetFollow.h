#pragma once
// Keeps an object at a fixed world offset from a target on chosen axes, exactly or eased.

#include <glm/vec3.hpp>

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/motion/UpdateMode.h"

namespace ringfall {

/// Error text of StartFollow without any target.
inline constexpr std::string_view kNoTargetToFollow = "No Target To Follow";

/// Follows a target at the offset taken when following starts. Its enabled state is its
/// following state: it disables itself at creation and StartFollow enables it.
class TargetFollow : public UpdateModeComponent {
public:
    rf::Ref<rf::Transform> target;  ///< the object followed
    float chaseTime = 0.0f;         ///< easing time in seconds; 0 or less places exactly
    UpdateMode updateType = UpdateMode::PhysicsStep;  ///< the hook that runs the follow step
    bool followX = true;                              ///< world x follows the target
    bool followY = true;                              ///< world y follows the target
    bool followZ = true;                              ///< world z follows the target
    bool autoStartFollow = false;                     ///< start at creation when target is set

    /// Starts following the current target; throws std::runtime_error(kNoTargetToFollow) when
    /// there is none, changing nothing.
    void StartFollow();
    /// Switches to newTarget when it is present, then starts as StartFollow().
    void StartFollow(rf::Transform* newTarget);
    /// Stops following (disables the component); target and offset stay.
    void StopFollow();
    /// Own position minus the target's, as taken by the last StartFollow.
    const glm::vec3& FollowOffset() const { return followOffset_; }

    void Awake() override;

protected:
    UpdateMode StepMode() const override { return updateType; }
    void Step() override { Follow(); }

private:
    void Follow();
    glm::vec3 followOffset_{0.0f};
};

/// A follower for cameras: the same behaviour under its own name.
class CameraFollow final : public TargetFollow {};

}  // namespace ringfall
