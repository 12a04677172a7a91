/*
 * Steers live particles by copying them out of the system, shifting them toward the target and
 * writing them back each frame. Awake has to come first, as it finds the system and sizes the
 * buffer. Update then moves through three states: idle, counting down, and pulling.
 */
#include "game/audiofx/UIParticlesFlyToTarget.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"

namespace ringfall {

RF_COMPONENT(UIParticlesFlyToTarget) {
    t.Field("target", &UIParticlesFlyToTarget::target);
    t.Field("speed", &UIParticlesFlyToTarget::speed);
    t.Field("delay", &UIParticlesFlyToTarget::delay);
    t.Field("particleDelay", &UIParticlesFlyToTarget::particleDelay);
    t.Method("Play",
             static_cast<void (UIParticlesFlyToTarget::*)()>(&UIParticlesFlyToTarget::Play));
}

void UIParticlesFlyToTarget::Awake() {
    rf::ParticleSystem* system = GetComponent<rf::ParticleSystem>();
    system_ = rf::Ref<rf::ParticleSystem>(system);
    // The buffer keeps this size, so a later rise of maxParticles doesn't enlarge it.
    buffer_.resize(system != nullptr ? static_cast<std::size_t>(std::max(system->maxParticles, 0))
                                     : 0);
}

void UIParticlesFlyToTarget::Start() {
    countdown_ = delay;
}

void UIParticlesFlyToTarget::Play() {
    rf::ParticleSystem* system = system_.Get();
    // A system that isn't stopped is left alone, so repeated calls don't restart the countdown.
    if (system == nullptr || !system->IsStopped()) return;
    countdown_ = delay;
    system->Play(true);
}

void UIParticlesFlyToTarget::Play(rf::RectTransform& newTarget) {
    SetTarget(newTarget);
    Play();
}

void UIParticlesFlyToTarget::SetTarget(rf::RectTransform& newTarget) {
    target = rf::Ref<rf::RectTransform>(newTarget);
    if (rf::ParticleSystem* system = system_.Get())
        system->SetCustomSimulationSpace(&newTarget.GetTransform());
}

void UIParticlesFlyToTarget::Update() {
    rf::ParticleSystem* system = system_.Get();
    if (system == nullptr) return;
    if (!system->IsPlaying()) {
        // Resetting both timers while idle makes the next start wait and stagger afresh.
        countdown_ = delay;
        pullTime_ = 0.0f;
        return;
    }
    const float dt = rf::Time::Delta();
    // The frame that ends the countdown still returns: delay 0.05 at 0.02 s frames skips three
    // frames and pulls on the fourth.
    if (countdown_ > 0.0f) {
        countdown_ -= dt;
        return;
    }
    const rf::RectTransform* goal = target.Get();
    if (goal == nullptr) return;
    pullTime_ += dt;
    liveCount_ = system->GetParticles(buffer_);
    // Particles live in the system's simulation space: meet the target there.
    const glm::vec3 world = goal->GetTransform().Position();
    const glm::vec3 aim =
        glm::vec3(glm::inverse(system->SimulationToWorld()) * glm::vec4(world, 1.0f));
    // Speed 5 at 0.02 s gives 0.1, a tenth of the remaining distance; the cap stops a long frame
    // from overshooting.
    const float t = std::clamp(dt * speed, 0.0f, 1.0f);
    for (int i = 0; i < liveCount_; ++i) {
        // With particleDelay 0.1 and 0.25 s of pull, indices 0 to 2 move and 3 waits.
        if (particleDelay > 0.0f && particleDelay * static_cast<float>(i) > pullTime_) continue;
        rf::Particle& p = buffer_[static_cast<std::size_t>(i)];
        p.position += (aim - p.position) * t;
    }
    system->SetParticles(
        std::span<const rf::Particle>(buffer_.data(), static_cast<std::size_t>(liveCount_)));
}

}  // namespace ringfall
