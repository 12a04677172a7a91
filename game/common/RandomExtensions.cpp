/*
 * Builds random vectors and yes-or-no chances from draws of rf::Random.
 */
#include "game/common/RandomExtensions.h"

namespace ringfall {

glm::vec3 RandomExtensions::RandomRange(const glm::vec3& a, const glm::vec3& b) {
    float x = rf::Random::Range(a.x, b.x);
    float y = rf::Random::Range(a.y, b.y);
    float z = rf::Random::Range(a.z, b.z);
    return {x, y, z};
}

bool RandomExtensions::Chance(float p) {
    // Whole-number draws make steps of 0.01: p = 0.255 succeeds for 0 to 25, just like 0.26.
    return float(rf::Random::Range(0, 100)) / 100.f < p;
}

}  // namespace ringfall
