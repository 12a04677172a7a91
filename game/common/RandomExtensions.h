#pragma once
// Random draws on the engine's one source: ranges, vectors, chances and elements.

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

#include "engine/core/Random.h"

namespace ringfall {

/// Random draws on the engine's one source.
namespace RandomExtensions {
/// An integer in [min, max).
inline int RandomRange(int min, int max) {
    return rf::Random::Range(min, max);
}
/// A float in [min, max].
inline float RandomRange(float min, float max) {
    return rf::Random::Range(min, max);
}
/// Each coordinate drawn between the matching ones, x then y then z.
glm::vec3 RandomRange(const glm::vec3& a, const glm::vec3& b);
/// A draw of [0, 100) divided by 100 below p.
bool Chance(float p);
/// An element at a random index (the vector must not be empty).
template <class T>
const T& RandomElement(const std::vector<T>& items) {
    return items[std::size_t(rf::Random::Range(0, int(items.size())))];
}
}  // namespace RandomExtensions

}  // namespace ringfall
