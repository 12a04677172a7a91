#include "game/motion/Smoothing.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ringfall {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(kMinSmoothTime, smoothTime);
    const float dt = std::max(0.0f, deltaTime);
    // Closed form of x'' = -2w x' - w^2 x over dt, with x the offset from the target.
    const glm::vec3 offset = current - target;
    const glm::vec3 temp = (velocity + omega * offset) * dt;
    const float decay = std::exp(-omega * dt);
    glm::vec3 out = target + (offset + temp) * decay;
    velocity = (velocity - omega * temp) * decay;
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = glm::vec3(0.0f);
    }
    return out;
}

}  // namespace ringfall
