/*
 * Draws every random number from one shared generator, so a seed fixes the whole sequence and an
 * added draw shifts all later ones. It takes no lock, so callers on several threads must
 * synchronize.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace rf {
namespace {
std::mt19937_64& Source() {
    // The fixed seed makes runs that never call Seed repeat the same draws.
    static std::mt19937_64 source(0x5eedu);
    return source;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Source().seed(seed);
}

std::uint64_t Random::Next64() {
    return Source()();
}

int Random::Range(int min, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<long long> d(min, (long long)maxExclusive - 1);
    return int(d(Source()));
}

// Keeps the top 24 bits: the largest, 16777215, divided by itself gives exactly 1.
float Random::Value() {
    // 24 bits give every float step in [0, 1] with both ends reachable.
    return float(Next64() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

// Draws points in the enclosing cube until one lies in the sphere, which keeps them uniform but
// makes the number of draws vary.
glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Points too near the center are redrawn, since dividing by a tiny length would be
        // inaccurate or divide by zero.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace rf
