#pragma once
// An in-scene rate-us panel: a message and a "yes" button that opens the store page.

#include <string>

#include "engine/core/Core.h"

namespace rf {
class UiText;
}

namespace ringfall {

/// A panel whose child "Panel" holds a "Text" and two buttons bound to OnClickYes and
/// OnCloseClicked. The panel is hidden on creation.
class RateAlertPanel : public rf::Component {
public:
    /// Name of the child that is shown and hidden.
    static constexpr const char* kPanelName = "Panel";
    /// Name of the message text under it.
    static constexpr const char* kTextName = "Text";

    void Awake() override;
    /// Shows the panel; a non-empty message replaces the scene's text.
    void ShowPanel(const std::string& message);
    /// Opens the store page, then destroys the panel's object.
    void OnClickYes();
    /// Destroys the panel's object; nothing is stored.
    void OnCloseClicked();

private:
    rf::Ref<rf::UiText> text_;
};

}  // namespace ringfall
