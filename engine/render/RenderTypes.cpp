/*
 * Computes how much of a surface's colour is left at a distance, with one falloff curve per fog
 * mode.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace rf {

float FogVisibility(const FogSettings& fog, float distance) {
    if (!fog.enabled) return 1.f;
    switch (fog.mode) {
        case FogMode::Linear: {
            const float span = fog.endDistance - fog.startDistance;
            // An empty or reversed range becomes a hard edge at the start distance, which also
            // avoids dividing by zero.
            if (span <= 0.f) return distance < fog.startDistance ? 1.f : 0.f;
            // With the default range of 20 to 100, distance 40 gives 60 / 80 = 0.75.
            return std::clamp((fog.endDistance - distance) / span, 0.f, 1.f);
        }
        case FogMode::Exponential:
            return std::clamp(std::exp(-fog.density * distance), 0.f, 1.f);
        case FogMode::ExponentialSquared: {
            const float x = fog.density * distance;
            return std::clamp(std::exp(-x * x), 0.f, 1.f);
        }
    }
    return 1.f;
}

}  // namespace rf
