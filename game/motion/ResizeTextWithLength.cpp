#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/motion/AutoScaleWithScreen.h"
#include "game/motion/ResizeTextWithLength.h"

namespace ringfall {

RF_COMPONENT(AutoScaleWithScreen) {
    t.Field("standard_width", &AutoScaleWithScreen::standard_width);
    t.Field("standard_height", &AutoScaleWithScreen::standard_height);
}

RF_COMPONENT(ResizeTextWithLength) {
    t.Requires<rf::UiText>();
}

void AutoScaleWithScreen::Start() {
    rf::CanvasScaler* scaler = GetComponent<rf::CanvasScaler>();
    if (scaler == nullptr) return;
    const float screenAspect =
        static_cast<float>(rf::Screen::Width()) / static_cast<float>(rf::Screen::Height());
    const float referenceAspect = standard_width / standard_height;
    scaler->match = screenAspect < referenceAspect ? 0.0f : 1.0f;
}

void ResizeTextWithLength::Awake() {
    targetText_ = rf::Ref<rf::UiText>(GetComponent<rf::UiText>());
    Measure();
}

void ResizeTextWithLength::Measure() {
    const rf::UiText* text = targetText_.Get();
    if (text == nullptr || text->Length() == 0) return;
    const float perCharacter = text->Rect().sizeDelta.x / static_cast<float>(text->Length());
    if (!std::isfinite(perCharacter)) return;
    widthPerCharacter_ = perCharacter;
    measured_ = true;
}

void ResizeTextWithLength::Update() {
    if (!measured_) Measure();
    rf::UiText* text = targetText_.Get();
    if (!measured_ || text == nullptr) return;
    const float width = widthPerCharacter_ * static_cast<float>(text->Length());
    if (std::isfinite(width)) text->Rect().sizeDelta.x = width;
}

}  // namespace ringfall
