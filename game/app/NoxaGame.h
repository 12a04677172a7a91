#pragma once
// Pausing and resuming the whole game.

#include "engine/core/Core.h"

namespace ringfall {

/// How the screen may dim while the game runs unpaused.
enum class SleepTimeoutMode { Never = 0, System = 1 };

/// Pauses and resumes game time for the whole run; one instance persists across scene loads, a
/// later one removes only its own component.
class NoxaGame : public rf::Component {
public:
    /// Screen dimming while running unpaused.
    SleepTimeoutMode sleepTimeout = SleepTimeoutMode::Never;
    /// Raised after each pause and each resume.
    rf::Event<> onPaused;
    rf::Event<> onResumed;

    /// The live instance, or nullptr.
    static NoxaGame* Instance();
    /// True while paused.
    bool Paused() const { return paused_; }
    /// Hands screen dimming back to the device, stops game time and raises onPaused; nothing when
    /// already paused.
    void PauseGame();
    /// Sets screen dimming as sleepTimeout says, sets the time scale to 1 and raises onResumed;
    /// nothing when not paused.
    void ResumeGame();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool paused_ = false;
};

}  // namespace ringfall
