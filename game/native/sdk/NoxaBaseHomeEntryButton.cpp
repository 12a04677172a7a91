// The components around the in-house SDK facade: quick login, the badge and the entry button.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldTraits.h"
#include "game/native/sdk/NoxaBaseBadge.h"
#include "game/native/sdk/NoxaBaseHomeEntryButton.h"
#include "game/native/sdk/NoxaBaseSDK.h"
#include "game/native/sdk/NoxaBaseSDKAutoQuickLogin.h"

namespace ringfall {

RF_COMPONENT(NoxaBaseSDKAutoQuickLogin) {
    t.Field("quickLoginEnabled", &NoxaBaseSDKAutoQuickLogin::quickLoginEnabled);
}

RF_COMPONENT(NoxaBaseBadge) {
    t.Field("badgeText", &NoxaBaseBadge::badgeText);
    t.Field("badgeBackground", &NoxaBaseBadge::badgeBackground);
    t.Field("badgeDot", &NoxaBaseBadge::badgeDot);
}

RF_COMPONENT(NoxaBaseHomeEntryButton) {
    t.Method("startScalerAnim", &NoxaBaseHomeEntryButton::startScalerAnim);
    t.Method("stopScalerAnim", &NoxaBaseHomeEntryButton::stopScalerAnim);
    t.Method("startRotateAnim", &NoxaBaseHomeEntryButton::startRotateAnim);
    t.Method("stopRotateAnim", &NoxaBaseHomeEntryButton::stopRotateAnim);
}

void NoxaBaseSDKAutoQuickLogin::TryQuickLoginNoxaBaseSDK() {
    NoxaBaseSDK& sdk = NoxaBaseSDK::Instance();
    if (!sdk.IsSDKInited()) return;
    if (sdk.IsLogined()) return;
    sdk.QuickLogin();
}

void NoxaBaseSDKAutoQuickLogin::OnApplicationFocus(bool focused) {
    if (focused && quickLoginEnabled) TryQuickLoginNoxaBaseSDK();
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
    int count = NoxaBaseSDK::Instance().GetBadgeNumber();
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

void NoxaBaseHomeEntryButton::Awake() {
    entryButton = rf::Ref<rf::Button>(GetComponent<rf::Button>());
    rotator = rf::Ref<ReverseRotator>(GetComponent<ReverseRotator>());
    scaler = rf::Ref<ReverseScaler>(GetComponent<ReverseScaler>());
    rf::Destroy(&GetGameObject());
}

void NoxaBaseHomeEntryButton::startScalerAnim() {
    if (ReverseScaler* s = scaler.Get()) s->SetEnabled(true);
}

void NoxaBaseHomeEntryButton::stopScalerAnim() {
    if (ReverseScaler* s = scaler.Get()) {
        s->SetEnabled(false);
        s->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void NoxaBaseHomeEntryButton::startRotateAnim() {
    if (ReverseRotator* r = rotator.Get()) r->SetEnabled(true);
}

void NoxaBaseHomeEntryButton::stopRotateAnim() {
    if (ReverseRotator* r = rotator.Get()) {
        r->SetEnabled(false);
        r->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
}

}  // namespace ringfall
