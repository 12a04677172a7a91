#pragma once
// Endless back-and-forth tweens of a local position, orientation or scale while enabled.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace ringfall {

/// One endless yoyo tween from a start value to an end value while enabled; enabling starts it
/// at the start value, disabling or destroying kills every tween on the object where it stands.
class ReverseMover : public rf::Component {
public:
    float duration = 0.0f;                              ///< seconds per leg; 0 or less: no motion
    rf::Ease ease = rf::Ease::Linear;                   ///< curve of each leg
    rf::TweenPhase updateType = rf::TweenPhase::Frame;  ///< when the tween advances

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Sets the animated property to the start value.
    virtual void PlaceAtStart() = 0;
    /// Starts the tween of the property to the end value over duration.
    virtual rf::TweenHandle TweenToEnd() = 0;
};

/// Swings the local position between postionStart and positionEnd.
class ReverseFloater final : public ReverseMover {
public:
    // "postion" is spelt so because the scene files rely on it.
    glm::vec3 postionStart{0.0f};  ///< local start position
    glm::vec3 positionEnd{0.0f};   ///< local end position

protected:
    void PlaceAtStart() override;
    rf::TweenHandle TweenToEnd() override;
};

/// Swings the local orientation between two Euler angles (degrees), the short way.
class ReverseRotator final : public ReverseMover {
public:
    glm::vec3 rotationStart{0.0f};  ///< local start Euler angles
    glm::vec3 rotationEnd{0.0f};    ///< local end Euler angles

protected:
    void PlaceAtStart() override;
    rf::TweenHandle TweenToEnd() override;
};

/// Pulses the local scale between scaleStart and scaleEnd.
class ReverseScaler final : public ReverseMover {
public:
    glm::vec3 scaleStart{0.0f};  ///< local start scale
    glm::vec3 scaleEnd{0.0f};    ///< local end scale

protected:
    void PlaceAtStart() override;
    rf::TweenHandle TweenToEnd() override;
};

}  // namespace ringfall
