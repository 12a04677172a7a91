#pragma once
// The game's own delegate: starts the game's services, turns the sound on in the first launch
// and attaches the SDK's automatic quick login once the main game runs.

#include "game/app/NoxaGameDelegate.h"

namespace ringfall {

/// The delegate on the "GameEntry" template. It has no per-frame work.
class GameAppDelegate : public NoxaGameDelegate {
public:
    /// Logged first at start-up with the screen width and height.
    static constexpr const char* kScreenLogText = "Screen:{0}x{1}";
    /// The analytics event of an installation's first launch.
    static constexpr const char* kFirstLaunchEvent = "FirstLaunch";
    /// Logged when the first launch reports itself.
    static constexpr const char* kFirstLaunchLogText = "[GameAppDelegate] FirstLaunch reported";
    /// Logged when the first launch has turned music, sound and vibration on.
    static constexpr const char* kAudioOnLogText =
        "[GameAppDelegate] Music, sound and vibration on";
    /// Seconds into the first launch at which the sound comes on.
    static constexpr float kFirstLaunchAudioDelay = 0.5f;

    bool enableNoxaBaseSDK = true;  ///< start the in-house SDK and try its quick login

protected:
    void OnMainGameSceneLoaded() override;
    void OnAppAwake() override;
    void OnFirstLaunch() override;
    void OnAppStart() override {}
};

}  // namespace ringfall
