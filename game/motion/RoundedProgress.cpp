/*
 * Each refresh limits the stored progress to 0..1, picks one colour for it and hands both to the
 * images. SetProgress touches no image, so a new value shows at the next Update.
 */
#include "game/motion/RoundedProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiImage.h"

namespace ringfall {

RF_COMPONENT(RoundedProgress) {
    t.Field("backgroundColor", &RoundedProgress::backgroundColor);
    t.Field("progressColor", &RoundedProgress::progressColor);
    t.Field("progressGradientColor", &RoundedProgress::progressGradientColor);
    t.Field("useGradientProgress", &RoundedProgress::useGradientProgress);
    t.Field("background", &RoundedProgress::background);
    t.Field("leftCorner", &RoundedProgress::leftCorner);
    t.Field("rightCorner", &RoundedProgress::rightCorner);
    t.Field("progressImage", &RoundedProgress::progressImage);
    t.Field("progress", &RoundedProgress::progress);
    t.Method("SetProgress", &RoundedProgress::SetProgress);
}

// The value is passed on as given; Refresh clamps before calling, other callers may not.
rf::Color RoundedProgress::GetProgressColor(float value) const {
    if (!useGradientProgress) return progressColor;
    return rf::Color(progressGradientColor.Evaluate(value));
}

// The limited value is written back to the field, so a stored 1.5 reads as 1 from then on.
void RoundedProgress::Refresh() {
    // A NaN would reach the fill amount and every comparison below: it reads as no progress.
    progress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    const rf::Color c = GetProgressColor(progress);
    if (rf::UiImage* image = background.Get()) image->color = backgroundColor;
    if (rf::UiImage* image = progressImage.Get()) {
        image->fillAmount = progress;
        image->color = c;
    }
    // At 0 both caps have the background colour, at 0.4 only the left one has the progress colour,
    // and at 1 both have it.
    if (rf::UiImage* image = leftCorner.Get()) image->color = progress > 0.0f ? c : backgroundColor;
    if (rf::UiImage* image = rightCorner.Get())
        image->color = progress < 1.0f ? backgroundColor : c;
}

}  // namespace ringfall
