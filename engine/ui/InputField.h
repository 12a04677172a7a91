#pragma once
// A one-line text input field: typed text, keys, a caret, a character limit and its events.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/scene/BoundEvent.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"

namespace rf {

class Graphic;
class UiText;
class UiImage;

/// Edits a text while selected (pressed): typed text goes in at the caret; Backspace, Delete,
/// the arrows, Home and End edit and move; Return submits; Escape or selecting something else
/// ends the edit. The text component shows the text (markup shown as typed); the placeholder
/// shows while the text is empty.
class InputField final : public Component, public PointerHandler {
public:
    bool interactable = true;                  ///< it can be edited
    Ref<UiText> textComponent;                 ///< shows the text
    Ref<Graphic> placeholder;                  ///< shown while the text is empty and not edited
    std::string text;                          ///< the text (UTF-8)
    int characterLimit = 0;                    ///< most UTF-16 code units kept; 0 for no limit
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};  ///< colour of the caret
    float caretWidth = 2.0f;                   ///< width of the caret in canvas units
    BoundEvent<std::string> onValueChanged;    ///< runs with the text after each change
    BoundEvent<std::string> onSubmit;          ///< runs with the text when Return is pressed
    BoundEvent<std::string> onEndEdit;         ///< runs with the text when editing ends

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Replaces the text (cut to the limit); onValueChanged runs when it changed.
    void SetText(const std::string& value);
    /// True while the field edits.
    bool IsFocused() const { return focused_; }
    /// Starts editing with the caret at the end.
    void Focus();
    /// Ends editing (onEndEdit runs).
    void Unfocus();
    /// Caret position as a count of code points from the start.
    size_t CaretIndex() const { return caret_; }

    unsigned PointerRoles() const override { return PointerPress; }
    void OnPointerDown(const PointerEvent&) override;

private:
    void Insert(std::string_view typed);
    void Changed();
    void Show();

    Ref<UiImage> caretImage_;
    bool focused_ = false;
    size_t caret_ = 0;
    float blink_ = 0.0f;
    std::string shown_;
};

}  // namespace rf
