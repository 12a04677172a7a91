/*
 * Opens the rename dialog on a given name and, on confirm, closes it and passes on the text
 * exactly as typed, leaving its checking to the receiver.
 */
#include "game/social/dreamlo/EditPlayerNamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(EditPlayerNamePanel) {
    t.Field("inputField", &EditPlayerNamePanel::inputField);
    t.Method("OnClickConfirm", &EditPlayerNamePanel::OnClickConfirm);
}

void EditPlayerNamePanel::ShowEditPlayername(const std::string& name) {
    if (rf::InputField* field = inputField.Get()) field->SetText(name);
    GetGameObject().SetActive(true);
}

void EditPlayerNamePanel::OnClickConfirm() {
    // Hidden before the callback runs, so a callback that reopens the dialog leaves it visible.
    Hide();
    if (onPlayerNameChanged) {
        rf::InputField* field = inputField.Get();
        onPlayerNameChanged(field ? field->text : std::string());
    }
}

void EditPlayerNamePanel::Hide() {
    GetGameObject().SetActive(false);
}

}  // namespace ringfall
