#pragma once
// One half of an on/off switch for sounds, music or vibration, shown while its state holds.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ringfall {

/// Shows its object only while its switch is in the state its type names; a click toggles the
/// switch. Every live button is refreshed whenever the audio manager writes a switch.
class SoundButton : public rf::Component {
public:
    /// Which switch and which state a button stands for (the values scenes store).
    enum class SoundButtonType {
        SoundOn = 0,
        SoundOff = 1,
        MusicOn = 2,
        MusicOff = 3,
        VibrationOn = 4,
        VibrationOff = 5,
    };

    /// The switch and state of this button (stored as "buttonType": scene files keep "type" for
    /// the component class).
    SoundButtonType type = SoundButtonType::SoundOn;

    /// Refreshes every live button, in the order they were made.
    static void UpdateManagedSoundButtons();
    /// The live buttons in the order they were made.
    static std::vector<SoundButton*> ManagedButtons();

    /// Shows the object when the switch is in this button's state, hides it otherwise; a type
    /// outside the list changes nothing.
    void Refresh();
    /// Toggles the switch of this button's type; a type outside the list does nothing.
    void OnClick();

    /// Joins the managed buttons and listens to the button on the same object.
    void Awake() override;
    /// Shows the right half of the pair from the first frame.
    void Start() override;
    /// Leaves the managed buttons.
    void OnDestroy() override;
};

}  // namespace ringfall
