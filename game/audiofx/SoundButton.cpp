/*
 * Ties the visibility of paired buttons to the switches AudioManager holds. Awake puts a button in
 * a shared list and hooks its click, Start sets its first visibility, and OnDestroy takes it out.
 * A click only flips the switch; visibility changes in Refresh, which UpdateManagedSoundButtons
 * runs over the whole list.
 */
#include "game/audiofx/SoundButton.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Button.h"
#include "game/audiofx/AudioManager.h"

// Each number must equal the enum value of the same name, since scenes store these values.
RF_ENUM_NAMES(ringfall::SoundButton::SoundButtonType, {"SoundOn", 0}, {"SoundOff", 1},
              {"MusicOn", 2}, {"MusicOff", 3}, {"VibrationOn", 4}, {"VibrationOff", 5});

namespace ringfall {

RF_COMPONENT(SoundButton) {
    t.Field("buttonType", &SoundButton::type);
    t.Method("OnClick", &SoundButton::OnClick);
    t.Method("Refresh", &SoundButton::Refresh);
}

namespace {

// Built on the first call, so it doesn't depend on the order of static initialisation. Entries may
// be dead, so readers must check them.
std::vector<rf::Ref<SoundButton>>& Managed() {
    static std::vector<rf::Ref<SoundButton>> buttons;
    return buttons;
}

// Whether a button of the type shows now; none for a type outside the list.
std::optional<bool> ShownFor(SoundButton::SoundButtonType type) {
    using T = SoundButton::SoundButtonType;
    switch (type) {
        case T::SoundOn:
            return AudioManager::IsSoundOn();
        case T::SoundOff:
            return !AudioManager::IsSoundOn();
        case T::MusicOn:
            return AudioManager::IsMusicOn();
        case T::MusicOff:
            return !AudioManager::IsMusicOn();
        case T::VibrationOn:
            return AudioManager::IsVibrationOn();
        case T::VibrationOff:
            return !AudioManager::IsVibrationOn();
    }
    return std::nullopt;
}

}  // namespace

void SoundButton::UpdateManagedSoundButtons() {
    // A walk over a copy: showing an object may wake buttons below it that were never active,
    // and they join the list.
    for (SoundButton* button : ManagedButtons()) button->Refresh();
}

std::vector<SoundButton*> SoundButton::ManagedButtons() {
    std::vector<SoundButton*> out;
    for (const auto& ref : Managed())
        if (SoundButton* b = ref.Get()) out.push_back(b);
    return out;
}

void SoundButton::Refresh() {
    // With sound off, a SoundOn button gets false and hides while its SoundOff partner gets true
    // and shows.
    if (auto shown = ShownFor(type)) GetGameObject().SetActive(*shown);
}

void SoundButton::OnClick() {
    using T = SoundButtonType;
    // Both halves of a pair flip the same switch, so the type's on or off side doesn't matter
    // here.
    switch (type) {
        case T::SoundOn:
        case T::SoundOff:
            AudioManager::ToggleSound();
            break;
        case T::MusicOn:
        case T::MusicOff:
            AudioManager::ToggleMusic();
            break;
        case T::VibrationOn:
        case T::VibrationOff:
            AudioManager::ToggleVibration();
            break;
    }
}

void SoundButton::Awake() {
    auto& list = Managed();
    // Dropping dead entries first keeps the survivors in order, and the new button goes last.
    std::erase_if(list, [](const rf::Ref<SoundButton>& r) { return !r; });
    list.emplace_back(*this);
    if (rf::Button* button = GetComponent<rf::Button>())
        button->onClick.AddListener([this] { OnClick(); });
    else
        rf::Log::Error("SoundButton on '{0}' has no Button to listen to", Name());
}

void SoundButton::Start() {
    Refresh();
}

void SoundButton::OnDestroy() {
    std::erase_if(Managed(),
                  [this](const rf::Ref<SoundButton>& r) { return !r || r.Raw() == this; });
}

}  // namespace ringfall
