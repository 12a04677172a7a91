#pragma once
// The ears of the scene: carries the master volume of everything the game plays.

#include "engine/core/Component.h"

namespace rf {

/// Marks the object that hears the scene (usually the camera). The master volume is the same
/// for every listener; all sources are heard at it, whether or not a listener exists.
class AudioListener : public Component {
public:
    /// Master volume 0..1 of the mix (1 when no engine runs).
    static float Volume();
    /// Sets the master volume (clamped to 0..1); live voices follow at once.
    static void SetVolume(float volume);
};

}  // namespace rf
