/*
 * Edits a one-line string at a caret that is counted in code points, while std::string works in
 * bytes, so edits convert through CodePointOffset. Update reads typed text and keys during an edit
 * and then calls Show, which brings the text component, placeholder and caret image in line with
 * the state. Typing, deleting and SetText go through Changed, so the display is refreshed before
 * onValueChanged runs. Focus and Unfocus pair the edit with text input and the event system's
 * selection, and losing that selection ends the edit at the next Update.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/text/TextRaster.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace rf {

RF_COMPONENT(InputField) {
    t.Field("interactable", &InputField::interactable);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("caretColor", &InputField::caretColor);
    t.Field("caretWidth", &InputField::caretWidth);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onSubmit", &InputField::onSubmit);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("Focus", &InputField::Focus);
}

namespace {

constexpr float kBlinkSeconds = 0.5f;
constexpr const char* kCaretName = "Caret";

// Keeps whole code points up to the limit of UTF-16 units (0: no limit).
std::string CutToLimit(const std::string& s, int limit) {
    if (limit <= 0 || Utf16Length(s) <= static_cast<size_t>(limit)) return s;
    // Drops code points from the end until the rest fits. With limit 2 and a text of "a" plus a
    // four-byte character (1 + 2 units), two points measure 3, so only "a" stays: a surrogate pair
    // is never split.
    size_t points = CodePointCount(s);
    while (points > 0 && Utf16Length(std::string_view(s).substr(0, CodePointOffset(s, points))) >
                             static_cast<size_t>(limit))
        --points;
    return s.substr(0, CodePointOffset(s, points));
}

// Typed text without control characters (a one-line field takes no line breaks or tabs).
std::string Printable(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        // Testing single bytes is enough: the bytes of a multi-byte UTF-8 sequence are 0x80 or
        // higher, so such characters pass whole.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    }
    return out;
}

}  // namespace

void InputField::Awake() {
    // A starting text over the limit is shortened here without running onValueChanged.
    text = CutToLimit(text, characterLimit);
    // The caret is measured over the raw text in a single style, so markup must not be
    // interpreted.
    if (UiText* t = textComponent.Get()) t->richText = false;
    // A copy of an edited field brings the original's caret along: use it rather than add one.
    Transform* existing = GetTransform().Find(kCaretName);
    UiImage* image = existing ? existing->GetComponent<UiImage>() : nullptr;
    if (!image) {
        GameObject& caret = GameObject::Create(kCaretName);
        caret.GetTransform().SetParent(&GetTransform(), false);
        image = &caret.AddComponent<UiImage>();
    }
    // Applies to a found caret as well as a new one, since a copied caret may have been active.
    // Show turns it on when an edit starts.
    image->raycastTarget = false;
    image->GetGameObject().SetActive(false);
    caretImage_ = Ref<UiImage>(image);
    caret_ = CodePointCount(text);
    Show();
}

void InputField::OnDisable() {
    // Disabling in mid-edit counts as ending it, so onEndEdit runs.
    if (focused_) Unfocus();
}

void InputField::OnDestroy() {
    if (focused_) Input::SetTextInput(false);
}

void InputField::SetText(const std::string& value) {
    const std::string cut = CutToLimit(value, characterLimit);
    // Compared after the cut: with limit 3 and text "abc", setting "abcd" changes nothing and runs
    // no event.
    if (cut == text) return;
    text = cut;
    caret_ = std::min(caret_, CodePointCount(text));
    Changed();
}

void InputField::Changed() {
    Show();
    onValueChanged.Invoke(text);
}

void InputField::Focus() {
    // Focusing again during an edit leaves the caret and the blink where they are.
    if (focused_ || !interactable) return;
    focused_ = true;
    caret_ = CodePointCount(text);
    blink_ = 0.0f;
    // Update ends the edit when the selected object is not this one, so the field has to select
    // itself.
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&GetGameObject());
    Input::SetTextInput(true);
    Show();
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared before the calls below, so an Unfocus reached from them or from an onEndEdit
    // listener returns at once.
    focused_ = false;
    Input::SetTextInput(false);
    // Clears the selection only if it is still this field; an element selected in the meantime
    // keeps it.
    if (EventSystem* events = EventSystem::Current();
        events && events->Selected() == &GetGameObject())
        events->SetSelected(nullptr);
    Show();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(const PointerEvent&) {
    Focus();
}

void InputField::Insert(std::string_view typed) {
    std::string add = Printable(typed);
    if (characterLimit > 0) {
        // What does not fit is dropped from what was typed, never from what was there.
        const size_t used = Utf16Length(text);
        const size_t limit = static_cast<size_t>(characterLimit);
        // With limit 5 and "abcd" present, typing "xy" adds just "x". A full field needs its own
        // case, because CutToLimit takes 0 as no limit and the unsigned subtraction would wrap
        // below zero.
        add = used >= limit ? std::string() : CutToLimit(add, static_cast<int>(limit - used));
    }
    // Update calls this each frame of an edit, so leaving here keeps onValueChanged quiet while
    // nothing is typed.
    if (add.empty()) return;
    text.insert(CodePointOffset(text, caret_), add);
    caret_ += CodePointCount(add);
    Changed();
}

void InputField::Update() {
    if (focused_) {
        EventSystem* events = EventSystem::Current();
        // Checked before input is read, so text typed in the frame the selection moved away is not
        // inserted. Without an event system only interactable counts.
        if (!interactable || (events && events->Selected() != &GetGameObject())) {
            Unfocus();
            return;
        }
        Insert(Input::FrameText());
        const size_t count = CodePointCount(text);
        if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
            // Erases the bytes of one whole code point: with the caret after a leading two-byte
            // character, the offsets are 0 and 2.
            const size_t from = CodePointOffset(text, caret_ - 1);
            text.erase(from, CodePointOffset(text, caret_) - from);
            --caret_;
            Changed();
        }
        if (Input::GetKeyDown(KeyCode::Delete) && caret_ < count) {
            const size_t from = CodePointOffset(text, caret_);
            text.erase(from, CodePointOffset(text, caret_ + 1) - from);
            Changed();
        }
        if (Input::GetKeyDown(KeyCode::LeftArrow) && caret_ > 0) --caret_;
        if (Input::GetKeyDown(KeyCode::RightArrow) && caret_ < CodePointCount(text)) ++caret_;
        if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
        if (Input::GetKeyDown(KeyCode::End)) caret_ = CodePointCount(text);
        // Handled after insertion and deletion, so onSubmit receives what was typed in the same
        // frame. onEndEdit follows it.
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
            onSubmit.Invoke(text);
            Unfocus();
            return;
        }
        // Escape keeps the edited text; only onSubmit is skipped.
        if (Input::GetKeyDown(KeyCode::Escape)) {
            Unfocus();
            return;
        }
        blink_ += Time::UnscaledDelta();
    }
    // Runs without focus too, so a text written straight into the field reaches the text
    // component.
    Show();
}

void InputField::Show() {
    if (UiText* t = textComponent.Get(); t && t->text != text) t->text = text;
    if (Graphic* p = placeholder.Get()) {
        const bool show = text.empty() && !focused_;
        if (p->GetGameObject().ActiveSelf() != show) p->GetGameObject().SetActive(show);
    }
    UiImage* caret = caretImage_.Get();
    if (!caret) return;
    // Shown in even half-seconds, hidden in odd ones: at 0.7 s, 0.7 / 0.5 truncates to 1, so it is
    // hidden. Focus resets blink_ so that an edit starts with a visible caret.
    const bool visible = focused_ && static_cast<int>(blink_ / kBlinkSeconds) % 2 == 0;
    if (caret->GetGameObject().ActiveSelf() != visible) caret->GetGameObject().SetActive(visible);
    if (!visible) return;
    caret->color = caretColor;
    UiText* t = textComponent.Get();
    FontLibrary* fonts = TextSystem::Fonts();
    RectTransform& caretRect = caret->Rect();
    if (!t || !fonts) return;
    // The caret stands after the caret's code point, in the text's rectangle.
    TextSettings s;
    s.font = t->font;
    s.fontSize = t->fontSize;
    s.bold = t->bold;
    const float x = CaretOffset(*fonts, text, CodePointOffset(text, caret_), s);
    const float width = MeasureText(*fonts, text, s).x;
    const Rect r = t->Rect().LocalRect();
    // Only block.x is used below, so the height is passed as zero.
    const glm::vec2 block = AlignBlock(t->alignment, {width, 0.0f}, r.Size());
    // The caret is a child of the field; the text is placed in the field's frame as well.
    const glm::vec3 textAt = GetTransform().InverseTransformPoint(t->GetTransform().Position());
    // Both anchors at the field's centre make that centre the reference point, which is why it is
    // subtracted at the end. For a field spanning 0 to 200, a wanted x of 30 becomes -70. The
    // pivot puts the caret's left edge on that x.
    caretRect.anchorMin = caretRect.anchorMax = {0.5f, 0.5f};
    caretRect.pivot = {0.0f, 0.5f};
    caretRect.sizeDelta = {caretWidth, static_cast<float>(t->fontSize) * 1.2f};
    const RectTransform* field = GetComponent<RectTransform>();
    const glm::vec2 centre = field ? field->LocalRect().Center() : glm::vec2(0.0f);
    const glm::vec2 wanted{textAt.x + r.x + block.x + x, textAt.y + r.Center().y};
    caretRect.SetAnchoredPosition(wanted - centre);
}

}  // namespace rf
