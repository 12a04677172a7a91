/*
 * Copies a progress bar's current colour into a two-colour gradient every frame, keeping hue and
 * saturation and shifting the brightness separately for top and bottom. Without either reference
 * nothing is written.
 */
#include "game/motion/RoundedProgressWithUIGradient.h"

#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/UiFields.h"
#include "game/motion/RoundedProgress.h"
#include "game/motion/UIGradient.h"

namespace ringfall {

RF_COMPONENT(RoundedProgressWithUIGradient) {
    t.Field("roundedProgress", &RoundedProgressWithUIGradient::roundedProgress);
    t.Field("valueGradient", &RoundedProgressWithUIGradient::valueGradient);
    t.Field("vAddictionTop", &RoundedProgressWithUIGradient::vAddictionTop);
    t.Field("vAddictionBottom", &RoundedProgressWithUIGradient::vAddictionBottom);
}

void RoundedProgressWithUIGradient::Update() {
    const RoundedProgress* bar = roundedProgress.Get();
    UIGradient* gradient = valueGradient.Get();
    if (bar == nullptr || gradient == nullptr) return;
    const rf::Hsv hsv = rf::RgbToHsv(bar->GetProgressColor(bar->Progress()));
    // A brightness of 0.6 with vAddictionTop at 0.2 and vAddictionBottom at -0.2 asks for 0.8 at
    // the top and 0.4 at the bottom.
    gradient->topColor = rf::Color32(rf::HsvToRgb({hsv.h, hsv.s, hsv.v + vAddictionTop}));
    gradient->bottomColor = rf::Color32(rf::HsvToRgb({hsv.h, hsv.s, hsv.v + vAddictionBottom}));
}

}  // namespace ringfall
