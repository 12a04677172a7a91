#pragma once
// Tints a vertical interface gradient with a progress bar's colour, lighter above, darker below.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ringfall {

class RoundedProgress;
class UIGradient;

/// Every frame, takes the bar's progress colour and writes the gradient's top and bottom colours
/// as that colour with its HSV value shifted by vAddictionTop and vAddictionBottom (opaque).
/// Does nothing while either reference is empty.
class RoundedProgressWithUIGradient final : public rf::Component {
public:
    rf::Ref<RoundedProgress> roundedProgress;  ///< the bar whose colour is followed
    rf::Ref<UIGradient> valueGradient;         ///< the gradient that is tinted
    // "Addiction" (for addition) is spelt so because the scene files rely on it.
    float vAddictionTop = 0.0f;     ///< value shift of the top colour (-1..1)
    float vAddictionBottom = 0.0f;  ///< value shift of the bottom colour (-1..1)

    void Update() override;
};

}  // namespace ringfall
