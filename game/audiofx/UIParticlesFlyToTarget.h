#pragma once
// Pulls the live particles of an interface particle system toward a target rectangle.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace rf {
class RectTransform;
}

namespace ringfall {

/// While the particle system on its object plays, and after `delay` seconds of playing, moves
/// each live particle a fraction (frame time x speed, at most 1) of the way to the target every
/// frame; particle i joins once the pull has run particleDelay x i seconds. The target's world
/// position is taken into the particle system's simulation space first, so the pull meets the
/// target in any space. Every new start of the system waits `delay` again.
class UIParticlesFlyToTarget final : public rf::Component {
public:
    rf::Ref<rf::RectTransform> target;  ///< the rectangle the particles gather at
    float speed = 1.0f;                 ///< pull rate per second
    float delay = 0.0f;                 ///< seconds of playing before the pull
    float particleDelay = 0.0f;         ///< stagger between particles; 0 or less: all at once

    /// Plays the particle system (its children too) when it is stopped; the countdown restarts.
    void Play();
    /// SetTarget, then Play.
    void Play(rf::RectTransform& newTarget);
    /// Sets the target, and the particle system simulates in the target's own space.
    void SetTarget(rf::RectTransform& newTarget);

    /// Seconds left before the pull.
    float Countdown() const { return countdown_; }
    /// Seconds the pull has run since the system last started.
    float PullTime() const { return pullTime_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    rf::Ref<rf::ParticleSystem> system_;
    std::vector<rf::Particle> buffer_;  // sized once, at creation
    int liveCount_ = 0;
    float countdown_ = 0.0f;
    float pullTime_ = 0.0f;
};

}  // namespace ringfall
