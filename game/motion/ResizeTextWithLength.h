#pragma once
// Makes a one-line label as wide as its text is long, at the width per character it had.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rf {
class UiText;
}

namespace ringfall {

/// Every frame, sets the width (relative to its anchors) of its text's rectangle to the text's
/// length in UTF-16 units, markup included, times the width per character measured when it was
/// created; the height is kept. Its object always carries a text: the engine adds one with it.
/// A text empty at creation gives no measure: the first frame with text measures instead, and
/// until then the width is left alone.
class ResizeTextWithLength final : public rf::Component {
public:
    void Awake() override;
    void Update() override;

    /// Layout width per character (0 until measured).
    float WidthPerCharacter() const { return widthPerCharacter_; }
    /// True once a width per character has been measured.
    bool Measured() const { return measured_; }

private:
    void Measure();

    rf::Ref<rf::UiText> targetText_;
    float widthPerCharacter_ = 0.0f;
    bool measured_ = false;
};

}  // namespace ringfall
