#pragma once
// The in-house SDK entry's badge: a count, a plain dot, or nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace ringfall {

/// Shows the SDK's badge count every frame: a count of 1 or more as a number on its background,
/// 0 as the dot alone, a negative count as nothing. A field the scene leaves empty is skipped.
class NoxaBaseBadge : public rf::Component {
public:
    rf::Ref<rf::UiText> badgeText;         ///< shows the count
    rf::Ref<rf::UiImage> badgeBackground;  ///< behind the count
    rf::Ref<rf::UiImage> badgeDot;         ///< the plain dot

    /// Hides all three before the first count is shown.
    void Start() override;
    /// Shows the count of this frame.
    void Update() override;
};

}  // namespace ringfall
