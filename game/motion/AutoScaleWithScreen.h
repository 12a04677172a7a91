#pragma once
// Fits a canvas's reference layout to the screen's width or height by the screen's aspect.

#include "engine/core/Component.h"

namespace ringfall {

/// On its first frame, once, sets the canvas scaler on its object to fit the width (match 0)
/// when the screen is narrower than standard_width : standard_height, else the height (1).
/// Without a scaler nothing is set.
class AutoScaleWithScreen final : public rf::Component {
public:
    float standard_width = 1920.0f;   ///< width of the reference aspect
    float standard_height = 1080.0f;  ///< height of the reference aspect

    void Start() override;
};

}  // namespace ringfall
