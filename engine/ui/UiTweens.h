#pragma once
// Tweens of interface elements: anchored position, graphic colour and alpha, outline alpha.

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Color.h"

namespace rf {

class Graphic;
class Outline;
class RectTransform;

/// Tweens of the interface, on the running engine's tweens. Anchored moves are keyed by the
/// element's transform (so killing the transform's tweens stops them); colour and alpha tweens
/// by the graphic or the outline.
class UiTweens {
public:
    /// Moves the anchored x alone.
    static TweenHandle AnchoredX(RectTransform& rect, float x, float duration);
    /// Moves the anchored position.
    static TweenHandle Anchored(RectTransform& rect, glm::vec2 position, float duration);
    /// Fades a graphic's alpha.
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    /// Tweens a graphic's colour.
    static TweenHandle Tint(Graphic& graphic, const Color& color, float duration);
    /// Fades an outline's colour alpha.
    static TweenHandle Fade(Outline& outline, float alpha, float duration);
};

}  // namespace rf
