/*
 * Polls the SDK facade every frame and turns its badge number into which of three scene elements
 * are enabled, with no count remembered between frames.
 */
#include "game/native/sdk/NoxaBaseBadge.h"

#include <string>

#include "engine/core/scene/FieldTraits.h"
#include "game/native/sdk/NoxaBaseSDK.h"

namespace ringfall {

RF_COMPONENT(NoxaBaseBadge) {
    t.Field("badgeText", &NoxaBaseBadge::badgeText);
    t.Field("badgeBackground", &NoxaBaseBadge::badgeBackground);
    t.Field("badgeDot", &NoxaBaseBadge::badgeDot);
}

namespace {

template <class T>
void Show(const rf::Ref<T>& element, bool shown) {
    if (T* e = element.Get()) e->SetEnabled(shown);
}

}  // namespace

void NoxaBaseBadge::Start() {
    Show(badgeBackground, false);
    Show(badgeText, false);
    Show(badgeDot, false);
}

void NoxaBaseBadge::Update() {
    // The null platform answers 0, which shows the dot; a placeholder platform's -1 would hide
    // everything.
    int count = NoxaBaseSDK::Instance().GetBadgeNumber();
    // Each branch sets all three elements because they keep their last state: going from 3 to 0
    // must also hide the number and its background.
    if (count >= 1) {
        Show(badgeBackground, true);
        Show(badgeText, true);
        Show(badgeDot, false);
        if (rf::UiText* text = badgeText.Get()) text->SetText(std::to_string(count));
    } else if (count == 0) {
        Show(badgeBackground, false);
        Show(badgeText, false);
        Show(badgeDot, true);
    } else {
        Show(badgeBackground, false);
        Show(badgeText, false);
        Show(badgeDot, false);
    }
}

}  // namespace ringfall
