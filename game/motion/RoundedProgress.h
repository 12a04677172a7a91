#pragma once
// An interface progress bar of four images: background, fill and two round end caps.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Gradient.h"
#include "engine/ui/Color.h"

namespace rf {
class UiImage;
}

namespace ringfall {

/// Shows a progress as the fill amount of its fill image, and colours the end caps: the start
/// cap takes the progress colour as soon as there is any progress, the end cap only when the bar
/// is full; an empty cap takes the background colour. The progress colour is one colour or a
/// gradient evaluated at the progress. Any image may be left out.
class RoundedProgress final : public rf::Component {
public:
    rf::Color backgroundColor{0.0f, 1.0f, 0.0f, 1.0f};  ///< background and empty caps
    rf::Color progressColor{0.5f, 0.5f, 0.5f, 1.0f};    ///< solid progress colour
    rf::Gradient progressGradientColor;                 ///< progress colour by progress
    bool useGradientProgress = false;    ///< the colour comes from progressGradientColor
    rf::Ref<rf::UiImage> background;     ///< the bar's background
    rf::Ref<rf::UiImage> leftCorner;     ///< round cap at the start
    rf::Ref<rf::UiImage> rightCorner;    ///< round cap at the end
    rf::Ref<rf::UiImage> progressImage;  ///< the fill; its fill amount is the progress
    float progress = 0.0f;               ///< the progress shown, 0..1 after each refresh

    /// The stored progress (clamped only at the next refresh).
    float Progress() const { return progress; }
    /// Stores a progress as it is; the next refresh clamps it (NaN reads as 0).
    void SetProgress(float value) { progress = value; }
    /// The progress colour at a value (used unclamped by the gradient's own rule).
    rf::Color GetProgressColor(float value) const;

    /// Refreshes the images every frame.
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace ringfall
