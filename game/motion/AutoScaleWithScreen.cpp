/*
 * Decides once, in Start, whether the canvas scaler follows the screen's width or its height.
 */
#include "game/motion/AutoScaleWithScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Canvas.h"

namespace ringfall {

RF_COMPONENT(AutoScaleWithScreen) {
    t.Field("standard_width", &AutoScaleWithScreen::standard_width);
    t.Field("standard_height", &AutoScaleWithScreen::standard_height);
}

void AutoScaleWithScreen::Start() {
    rf::CanvasScaler* scaler = GetComponent<rf::CanvasScaler>();
    if (scaler == nullptr) return;
    const float screenAspect =
        static_cast<float>(rf::Screen::Width()) / static_cast<float>(rf::Screen::Height());
    const float referenceAspect = standard_width / standard_height;
    // 1920 by 1080 gives about 1.78: a 4:3 screen (1.33) gets 0, a 21:9 screen (2.33) gets 1, and
    // an equal aspect gets 1.
    scaler->match = screenAspect < referenceAspect ? 0.0f : 1.0f;
}

}  // namespace ringfall
