#pragma once
// Stand-ins for the slider and the button of the interface layer until the engine has them: each
// offers the few members the shell needs, under the names the real ones are expected to have.

#include "engine/core/Core.h"

namespace ringfall {

/// A slider's value as the loading bar shows it (0 to 1).
class StandInSlider : public rf::Component {
public:
    float minValue = 0.f;  ///< lowest value
    float maxValue = 1.f;  ///< highest value
    float value = 0.f;     ///< the value shown
    /// Sets the value, clamped to the range.
    void SetValue(float v);
};

/// A button with a click event.
class StandInButton : public rf::Component {
public:
    /// Runs on each click.
    rf::BoundEvent<> onClick;
    /// Clicks the button.
    void Click() { onClick.Invoke(); }
};

}  // namespace ringfall
