#pragma once
// Starts a scene's background music on its first frame, at once or after a delay.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace ringfall {

/// Hands its clip to the audio manager as music. The same clip in every scene lets the music run
/// on across scene loads, since the manager does not restart the clip that plays.
class BGMStarter : public rf::Component {
public:
    /// The music to start.
    rf::ClipPtr bgmClip;
    /// Seconds of game time to wait first; 0 or less starts at once.
    float delay = 0.0f;
    /// Volume scale of the music.
    float volume = 1.0f;

    /// Starts the music (with a clip given, that clip becomes bgmClip first).
    void StartBGM(const rf::ClipPtr& clip = nullptr);
    /// Starts the music with the clip it holds.
    void Start() override;
};

}  // namespace ringfall
