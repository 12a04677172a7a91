#pragma once
// One finger on the screen, as the input state reports it each frame.

#include <glm/vec2.hpp>

#include <cstdint>

namespace rf {

/// Where a touch is in its life in the current frame.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// What made a touch.
enum class TouchType : int32_t { Direct = 0, Indirect = 1, Stylus = 2 };

/// The platform's record of one touch. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 rawPosition{0.0f};    ///< where the finger first came down
    glm::vec2 deltaPosition{0.0f};  ///< movement in this frame
    float deltaTime = 0.0f;         ///< seconds since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;
};

}  // namespace rf
