/*
 * Computes layout sizes, reference points and canvas scales as stateless functions, axis by axis.
 * Both scales fall back to 1 when a screen or reference side is zero or negative, which also keeps
 * the divisions and logarithms defined.
 */
#include "engine/ui/RectMath.h"

#include <algorithm>
#include <cmath>

namespace rf {

glm::vec2 LayoutSize(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 sizeDelta) {
    // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180; SizeDeltaFor solves the
    // same equation for the delta.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

glm::vec2 SizeDeltaFor(glm::vec2 size, glm::vec2 parentSize, glm::vec2 anchorMin,
                       glm::vec2 anchorMax) {
    return size - (anchorMax - anchorMin) * parentSize;
}

glm::vec2 AnchorReference(const Rect& parentLocal, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 pivot) {
    const glm::vec2 lo = parentLocal.Min() + parentLocal.Size() * anchorMin;
    const glm::vec2 hi = parentLocal.Min() + parentLocal.Size() * anchorMax;
    // When the anchors coincide, hi equals lo and the pivot has no influence.
    return lo + (hi - lo) * pivot;
}

Rect LocalRect(glm::vec2 size, glm::vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

float CanvasScale(glm::vec2 screenSize, glm::vec2 referenceResolution, float match) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Ratios 2 and 0.5 with match 0.5 have logarithms 1 and -1, giving scale 1, where a plain
    // average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaleToFit(glm::vec2 screenSize, glm::vec2 referenceResolution) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1.0f;
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

}  // namespace rf
