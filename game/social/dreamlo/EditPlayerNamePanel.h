#pragma once
// The rename dialog of the leaderboard panel: an input field and a confirm button.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"

namespace ringfall {

/// Edits the player's name; confirming hands the text, as typed, to onPlayerNameChanged.
class EditPlayerNamePanel : public rf::Component {
public:
    /// Receives the confirmed text; supplied by the platform that opens the panel.
    std::function<void(const std::string& name)> onPlayerNameChanged;
    /// Serialized: where the name is edited.
    rf::Ref<rf::InputField> inputField;

    /// Puts the name into the input field and shows the dialog.
    void ShowEditPlayername(const std::string& name);
    /// Hides the dialog, then hands the input's text to onPlayerNameChanged.
    void OnClickConfirm();
    /// Hides the dialog.
    void Hide();
};

}  // namespace ringfall
