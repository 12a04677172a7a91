#pragma once
// The engine's one seedable random source.

#include <cstdint>
#include <glm/vec3.hpp>

namespace rf {

/// Random draws for the whole engine; tests and replays seed it to force the draws.
class Random {
public:
    /// Reseeds the source.
    static void Seed(std::uint64_t seed);
    /// An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    static float Value();
    /// A point inside the unit sphere.
    static glm::vec3 InsideUnitSphere();
    /// A point on the unit sphere.
    static glm::vec3 OnUnitSphere();
    /// A raw 64-bit draw.
    static std::uint64_t Next64();
};

}  // namespace rf
