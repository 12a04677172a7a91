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
    int64_t fingerId = 0;                  ///< the platform's id of the finger
    glm::vec2 position{0.0f};              ///< where the finger is
    glm::vec2 rawPosition{0.0f};           ///< where the finger first came down
    glm::vec2 deltaPosition{0.0f};         ///< movement in this frame
    float deltaTime = 0.0f;                ///< seconds since the touch last changed
    int tapCount = 1;                      ///< quick taps in a row at about this place
    TouchPhase phase = TouchPhase::Began;  ///< where the touch is in its life this frame
    TouchType type = TouchType::Direct;    ///< what made it
    float pressure = 1.0f;                 ///< pressure as reported (1 without a sensor)
    float maximumPossiblePressure = 1.0f;  ///< the sensor's largest pressure
    float radius = 0.0f;                   ///< contact radius in pixels (0 when unknown)
    float radiusVariance = 0.0f;           ///< accuracy of the radius
    float altitudeAngle = 0.0f;            ///< stylus angle to the screen (radians)
    float azimuthAngle = 0.0f;             ///< stylus direction on the screen (radians)
};

}  // namespace rf
