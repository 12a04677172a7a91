/*
 * Awake looks up the text and tries a first measure; Update retries until one succeeds, then sets
 * the width from the current length.
 */
#include "game/motion/ResizeTextWithLength.h"

#include <cmath>

#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace ringfall {

RF_COMPONENT(ResizeTextWithLength) {
    t.Requires<rf::UiText>();
}

void ResizeTextWithLength::Awake() {
    targetText_ = rf::Ref<rf::UiText>(GetComponent<rf::UiText>());
    Measure();
}

void ResizeTextWithLength::Measure() {
    const rf::UiText* text = targetText_.Get();
    if (text == nullptr || text->Length() == 0) return;
    // A sizeDelta.x of 200 with 10 characters gives 20, so a later text of 15 characters is set to
    // 300.
    const float perCharacter = text->Rect().sizeDelta.x / static_cast<float>(text->Length());
    // Leaving measured_ false here makes the next Update try again.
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
