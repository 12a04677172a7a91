#pragma once
// Critically damped smoothing of a vector toward a moving target.

#include <glm/vec3.hpp>

namespace ringfall {

/// Shortest smooth time accepted; shorter times are raised to it.
inline constexpr float kMinSmoothTime = 0.0001f;

/// One step of a critically damped spring of angular frequency 2 / smoothTime from current
/// toward target over deltaTime seconds. velocity carries the spring's state between steps. The
/// step is exact, so the path does not depend on the step rate; the value never passes the
/// target (it lands on it, with the velocity cleared). No speed limit.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime);

}  // namespace ringfall
