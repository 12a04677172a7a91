#pragma once
// Canvases: screen-space roots of the interface, and the scaler that sizes them.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace rf {

class RectTransform;

/// A screen-space interface root drawn over the 3D view. Root canvases draw in sortOrder order
/// (higher on top); a canvas nested in another draws with its parent unless overrideSorting.
class Canvas final : public Component {
public:
    int sortOrder = 0;             ///< higher draws on top
    bool overrideSorting = false;  ///< a nested canvas with its own sortOrder

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// True when no canvas lies above this one.
    bool IsRoot() const;
    /// The sort order it draws with: its own for roots and overriding canvases, else its root's.
    int EffectiveSortOrder() const;
    /// Screen pixels per canvas unit (set by a canvas scaler, 1 without one).
    float ScaleFactor() const { return scale_; }
    /// The canvas size in canvas units.
    glm::vec2 CanvasSize() const { return size_; }

    /// Places a root canvas over the screen: size, position and scale (the layout pass).
    void FitScreen(glm::vec2 screenSize);

private:
    Ref<RectTransform> rect_;
    glm::vec2 size_{0.0f};
    float scale_ = 1.0f;
};

/// How a canvas scaler picks the scale.
enum class CanvasScaleMode : int32_t {
    ConstantPixelSize = 0,    ///< constantScale screen pixels per unit
    ScaleWithScreenSize = 1,  ///< fit the reference resolution by the match value
};

/// How a scale with the screen's size fits the reference resolution.
enum class ScreenMatchMode : int32_t {
    MatchWidthOrHeight = 0,  ///< the width (match 0), the height (match 1) or a blend
    Expand = 1,              ///< all of it, on any shape of screen (the match is not used)
};

/// Scales the canvas on its object: a constant factor, or the reference resolution fitted to the
/// screen's width (match 0), height (match 1) or a blend, or fitted whole (Expand).
class CanvasScaler final : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;  ///< how the scale is chosen
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;  ///< how it fits
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< the layout's own screen size
    float match = 0.0f;                               ///< 0 fits the width, 1 the height
    float constantScale = 1.0f;  ///< screen pixels per unit in ConstantPixelSize

    /// The scale for a screen size.
    float ScaleFor(glm::vec2 screenSize) const;
};

}  // namespace rf
