#pragma once
// A sound effect placed in a scene: a clip, optionally cut to a time range, played on start.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace ringfall {

/// One sound effect with its range and volume; the audio manager plays it as a value too.
class NoxaAMAudioClip : public rf::Component {
public:
    /// The sound.
    rf::ClipPtr rawClip;
    /// Start of the range in seconds into the clip.
    float startTime = 0.0f;
    /// End of the range; the range is used only when it is above 0 and above startTime.
    float endTime = 0.0f;
    /// Volume scale.
    float volume = 1.0f;
    /// Play the sound on the component's first frame.
    bool playOnStart = false;

    /// Plays the sound when playOnStart is set.
    void Start() override;
};

}  // namespace ringfall
