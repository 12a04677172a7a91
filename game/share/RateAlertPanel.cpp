/*
 * Drives a rate-us panel already present in a scene: Awake looks up the message text and hides the
 * child, ShowPanel brings it up, and either button destroys the whole object, so one instance
 * serves a single answer.
 */
#include "game/share/RateAlertPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/UiText.h"
#include "game/share/RateShareHelper.h"

namespace ringfall {

RF_COMPONENT(RateAlertPanel) {
    t.Method("ShowPanel", &RateAlertPanel::ShowPanel);
    t.Method("OnClickYes", &RateAlertPanel::OnClickYes);
    t.Method("OnCloseClicked", &RateAlertPanel::OnCloseClicked);
}

void RateAlertPanel::Awake() {
    rf::Transform* panel = GetTransform().Find(kPanelName);
    if (panel == nullptr) return;
    if (rf::Transform* text = panel->Find(kTextName))
        text_ = rf::Ref<rf::UiText>(text->GetGameObject().GetComponent<rf::UiText>());
    // Only the child is switched off; this component sits on its parent, so ShowPanel can still
    // find the child by name and reveal it.
    panel->GetGameObject().SetActive(false);
}

void RateAlertPanel::ShowPanel(const std::string& message) {
    if (!message.empty())
        if (rf::UiText* text = text_.Get()) text->SetText(message);
    if (rf::Transform* panel = GetTransform().Find(kPanelName))
        panel->GetGameObject().SetActive(true);
}

void RateAlertPanel::OnClickYes() {
    RateShareHelper::RateApp();
    rf::Destroy(&GetGameObject());
}

void RateAlertPanel::OnCloseClicked() {
    rf::Destroy(&GetGameObject());
}

}  // namespace ringfall
