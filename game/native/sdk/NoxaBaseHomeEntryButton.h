#pragma once
// The in-house SDK's entry button: it removes its object at the end of its first frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/motion/ReverseMovers.h"

namespace ringfall {

/// The SDK's entry, never seen in this build: creation removes its object with its children.
/// Its animation operations drive the rotator and scaler on its own object.
class NoxaBaseHomeEntryButton : public rf::Component {
public:
    /// Starts the scale pulse.
    void startScalerAnim();
    /// Stops the scale pulse and puts the scale back to 1.
    void stopScalerAnim();
    /// Starts the rotation swing.
    void startRotateAnim();
    /// Stops the rotation swing and puts the rotation back to 0.
    void stopRotateAnim();

    /// Takes the animations from its object, then removes the object at the end of the frame.
    void Awake() override;

private:
    rf::Ref<rf::Button> entryButton;
    rf::Ref<ReverseRotator> rotator;
    rf::Ref<ReverseScaler> scaler;
};

}  // namespace ringfall
