#pragma once
// The producer's splash overlay: shown once per run for a short time, then it removes itself.

#include "engine/core/Core.h"

namespace ringfall {

/// Component of the splash overlay. The first overlay of a run stays `splashTime` seconds of game
/// time; every later one removes itself at once.
class ProducerSplash : public rf::Component {
public:
    /// Seconds of game time the first overlay stays.
    float splashTime = 0.4f;

    /// True once a splash has been shown in this run.
    static bool Shown();
    /// Destroys the overlay's object, children included.
    void DestroySelf();
    void Awake() override;
};

}  // namespace ringfall
