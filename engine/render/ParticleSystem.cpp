/*
 * Simulates particles on the CPU and hands them to the render queue as camera-facing billboards.
 * Play, Pause and Stop set a small state machine; Simulate then ages and moves the live particles,
 * drops the dead ones and, while the system emits, walks the cycle to add new ones through Emit
 * and FireBursts. EmitOne places a particle by the emitter's shape but stores it in simulation
 * space, so Collect has to use the same SimulationToWorld matrix to bring it to world space.
 * Enabling the component registers it with the current RenderSystem and disabling removes it.
 */
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace rf {

namespace {

// World-space downward acceleration that a gravityModifier of 1 gives.
constexpr float kGravity = 9.81f;
// Side in pixels of the dot that untextured particles show in the interface.
constexpr int kParticleDotSize = 32;

// Piecewise linear lookup that holds the end values outside the keys and gives 1 without keys.
// Keys must be in rising time order, since the first key at or after t ends the search. With keys
// (0, 1) and (1, 0), t = 0.25 gives f = 0.25 and the result 0.75.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t) {
    if (keys.empty()) return 1.f;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
        }
    }
    return keys.back().value;
}

// The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, and the
// disc of that radius holds a quarter of the unit disc. Without it points would crowd the centre.
glm::vec2 InsideUnitCircle() {
    const float angle = Random::Range(0.f, 6.2831853f);
    const float r = std::sqrt(Random::Value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

}  // namespace

// Equal bounds skip the draw, so a constant setting does not advance the random source.
float ParticleRange::Sample() const {
    return min == max ? min : Random::Range(min, max);
}

// One draw blends all four channels, so the result lies on the straight line between the two
// colours instead of mixing channels independently.
glm::vec4 ParticleColorRange::Sample() const {
    return min == max ? min : min + (max - min) * Random::Value();
}

void ParticleBurst::Describe(RecordBuilder<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time);
    r.Field("minCount", &ParticleBurst::minCount, 0, kMaxParticleCount);
    r.Field("maxCount", &ParticleBurst::maxCount, 0, kMaxParticleCount);
    r.Field("cycles", &ParticleBurst::cycles, 0, kMaxParticleCount);
    r.Field("interval", &ParticleBurst::interval);
    r.Field("probability", &ParticleBurst::probability);
}

void CurveKey::Describe(RecordBuilder<CurveKey>& r) {
    r.Field("time", &CurveKey::time);
    r.Field("value", &CurveKey::value);
}

// A plain number sets both bounds, which makes a constant. A pair is accepted in either order: [5,
// 2] is stored as min 2, max 5.
void FieldTraits<ParticleRange>::Read(const Json& j, ParticleRange& out, LoadContext& ctx) {
    if (j.is_number()) {
        out.min = out.max = detail::ReadFloat(j, ctx);
        return;
    }
    const std::vector<float> v = detail::ReadFloats(j, ctx, 2, 2, "min, max");
    out = {std::min(v[0], v[1]), std::max(v[0], v[1])};
}

void FieldTraits<ParticleColorRange>::Read(const Json& j, ParticleColorRange& out,
                                           LoadContext& ctx) {
    if (j.is_object()) {
        // A bound left out of the object stays opaque white. Unlike ParticleRange, the two colours
        // are kept as given, since Sample works in either direction.
        glm::vec4 lo(1.f), hi(1.f);
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.Push(it.key());
            if (it.key() == "min") {
                FieldTraits<glm::vec4>::Read(*it, lo, ctx);
            } else if (it.key() == "max") {
                FieldTraits<glm::vec4>::Read(*it, hi, ctx);
            } else {
                ctx.Fail("unknown field");
            }
            ctx.Pop();
        }
        out = {lo, hi};
        return;
    }
    glm::vec4 c;
    FieldTraits<glm::vec4>::Read(j, c, ctx);
    out = {c, c};
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->PlaySelf();
}

// Resuming from Paused leaves the cycle time, the remaining delay, the carry and emitting_ as they
// were. A start from Stopped rewinds the cycle and draws a new delay, but keeps particles still
// alive from the previous run.
void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.f;
    emitCarry_ = 0.f;
    delayLeft_ = std::max(startDelay.Sample(), 0.f);
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        // Survivors keep moving after this, because Simulate updates particles before it looks at
        // the Stopped state.
        p->state_ = State::Stopped;
        p->emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // A stopped system with particles still in flight is paused too, so that they freeze; one
        // with nothing to freeze stays stopped.
        if (p->state_ == State::Playing || !p->particles_.empty()) p->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system waiting out its start delay counts as alive, because PlaySelf sets emitting_ before
    // the delay has run.
    auto alive = [](const ParticleSystem& p) {
        return (p.state_ == State::Playing && p.emitting_) || !p.particles_.empty();
    };
    if (!withChildren) return alive(*this);
    for (const ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (alive(*p)) return true;
    }
    return false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return int(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    // A negative maxParticles is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned limit.
    const std::size_t n = std::min(in.size(), std::size_t(std::max(maxParticles, 0)));
    particles_.assign(in.begin(), in.begin() + std::ptrdiff_t(n));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    // Age runs from 0 at birth to 1 at death: a lifetime of 4 with 1 second remaining gives 0.75.
    // A particle passed to SetParticles may have no lifetime; it counts as fully aged instead of
    // dividing by zero.
    const float age = p.startLifetime > 0.f ? 1.f - p.remainingLifetime / p.startLifetime : 1.f;
    return p.startSize * EvaluateCurve(sizeOverLifetime, std::clamp(age, 0.f, 1.f));
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& p) const {
    const float age = p.startLifetime > 0.f ? 1.f - p.remainingLifetime / p.startLifetime : 1.f;
    return p.startColor * colorOverLifetime.Evaluate(age);
}

// Live particles are not converted: their stored coordinates are read in the new space from now
// on.
void ParticleSystem::SetCustomSimulationSpace(Transform* space) {
    customSimulationSpace = Ref<Transform>(space);
    simulationSpace = ParticleSimulationSpace::Custom;
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    switch (simulationSpace) {
        case ParticleSimulationSpace::World:
            return glm::mat4(1.f);
        case ParticleSimulationSpace::Custom:
            // A custom space whose transform is unset or gone falls back to the emitter's own
            // space.
            if (Transform* t = customSimulationSpace.Get()) return t->LocalToWorldMatrix();
            [[fallthrough]];
        case ParticleSimulationSpace::Local:
            break;
    }
    return GetTransform().LocalToWorldMatrix();
}

// Works in any state and leaves the cycle and the carry alone. EmitOne checks maxParticles per
// particle, so the excess is dropped; a count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= maxParticles) return;
    glm::vec3 position(0.f), direction(0.f, 0.f, 1.f);
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            position = Random::InsideUnitSphere() * shapeRadius;
            if (shape == ParticleShape::Hemisphere) position.z = std::abs(position.z);
            // Particles leave outward from the centre. At the centre itself, as with a radius of
            // 0, there is no outward direction to normalize, so a random one is used.
            direction =
                glm::length(position) > 1e-6f ? glm::normalize(position) : Random::OnUnitSphere();
            // Needed for the random fallback, which may point below the plane; a direction taken
            // from the position already has z at or above 0.
            if (shape == ParticleShape::Hemisphere) direction.z = std::abs(direction.z);
            break;
        }
        case ParticleShape::Cone: {
            const glm::vec2 disc = InsideUnitCircle();
            // The same disc point sets both position and tilt, so the centre shoots straight along
            // z and the rim leans by the full angle. At 45 degrees a rim point (1, 0) gives (1, 0,
            // 1), and one halfway out gives (0.5, 0, 1), about 27 degrees. The clamp stays short
            // of 90, where the tangent has no finite value.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
            position = glm::vec3(disc * shapeRadius, 0.f);
            direction = glm::normalize(glm::vec3(disc * spread, 1.f));
            break;
        }
        case ParticleShape::Box:
            // A unit cube around the origin, sized by shapeScale alone; shapeRadius plays no part.
            // The direction stays +z.
            position = glm::vec3(Random::Value(), Random::Value(), Random::Value()) - 0.5f;
            break;
        case ParticleShape::Circle: {
            const glm::vec2 disc = InsideUnitCircle() * shapeRadius;
            position = glm::vec3(disc, 0.f);
            direction = glm::length(disc) > 1e-6f ? glm::normalize(position)
                                                  : glm::vec3(InsideUnitCircle(), 0.f);
            // The random fallback may itself land on the centre, so +x is the last resort. Its
            // length does not matter, as directions are normalized further down.
            if (glm::length(direction) < 1e-6f) direction = {1.f, 0.f, 0.f};
            break;
        }
        case ParticleShape::Point:
            direction = Random::OnUnitSphere();
            break;
    }
    position *= shapeScale;
    const glm::vec3 scaled = direction * shapeScale;
    // A scale with a zero axis can wipe out the direction, for example (0, 0, 1) under a scale of
    // (1, 1, 0); the unscaled one is then kept.
    direction = glm::length(scaled) > 1e-6f ? glm::normalize(scaled) : direction;

    Particle p;
    const float speed = startSpeed.Sample();
    // The floor keeps startLifetime above zero, so the age division has a valid divisor and a new
    // particle starts at age 0.
    p.startLifetime = p.remainingLifetime = std::max(startLifetime.Sample(), 0.0001f);
    p.startSize = startSize.Sample();
    p.rotation = startRotation.Sample();
    p.startColor = startColor.Sample();
    p.randomSeed = std::uint32_t(Random::Next64());
    // The shape is in the emitter's frame; bring it into the simulation space.
    const glm::mat4 emitterToWorld = GetTransform().LocalToWorldMatrix();
    // In World space this is the emitter's matrix; in Local space the two matrices cancel out.
    const glm::mat4 toSpace = glm::inverse(SimulationToWorld()) * emitterToWorld;
    p.position = glm::vec3(toSpace * glm::vec4(position, 1.f));
    // With w = 0 the translation is left out. Normalizing afterwards keeps the emitter's scale out
    // of the speed, which is therefore in simulation-space units per second.
    const glm::vec3 d = glm::vec3(toSpace * glm::vec4(direction, 0.f));
    p.velocity = (glm::length(d) > 1e-6f ? glm::normalize(d) : d) * speed;
    particles_.push_back(p);
}

// The window includes `from` and excludes `to`, so a burst on the border of two successive windows
// fires once. With cycles 0, duration 5 and interval 1 there are 6 repetitions, at 0 to 5 seconds
// after the burst's time.
void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        const int cycles =
            b.cycles > 0 ? b.cycles : std::max(1, int(duration / std::max(b.interval, 0.001f)) + 1);
        for (int c = 0; c < cycles; ++c) {
            const float at = b.time + float(c) * std::max(b.interval, 0.f);
            if (at < from || at >= to) continue;
            // Each repetition rolls for itself, so some cycles of one burst may fire while others
            // do not.
            if (b.probability < 1.f && Random::Value() > b.probability) continue;
            const int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
            // The upper argument is hi + 1 so that hi itself can be drawn.
            Emit(lo == hi ? lo : Random::Range(lo, hi + 1));
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (state_ == State::Paused) return;
    const float dt = std::max(deltaTime, 0.f) * std::max(simulationSpeed, 0.f);
    if (dt <= 0.f) return;

    // Age and move the live particles (in place, keeping their order).
    const glm::mat4 toWorld = SimulationToWorld();
    const glm::vec3 worldGravity(0.f, -kGravity * gravityModifier, 0.f);
    // Gravity is defined in world space, so it is turned into simulation space to keep pulling
    // straight down under a rotated emitter. An emitter scaled by 2 gets 4.905 per second squared
    // locally, which is 9.81 again once drawn.
    const glm::vec3 gravity = glm::vec3(glm::inverse(toWorld) * glm::vec4(worldGravity, 0.f));
    // Without the lower clamp a long step would reverse the motion: drag 20 with dt 0.1 gives -1,
    // which becomes 0, a full stop.
    const float keep = std::clamp(1.f - drag * dt, 0.f, 1.f);
    std::size_t alive = 0;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.f) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        // The write index never passes the read position, so no unread particle is overwritten.
        // Particles emitted further down are added after this pass and first move in the next
        // step.
        particles_[alive++] = p;
    }
    particles_.resize(alive);

    if (state_ != State::Playing || !emitting_) {
        // A one-shot system becomes Stopped here, after its emission has ended and its last
        // particle has died.
        if (state_ == State::Playing && particles_.empty()) state_ = State::Stopped;
        return;
    }
    float step = dt;
    // The delay uses up its part of the step and emission gets the rest: 0.3 left of a 0.5 step
    // leaves 0.2 to emit in.
    if (delayLeft_ > 0.f) {
        const float used = std::min(delayLeft_, step);
        delayLeft_ -= used;
        step -= used;
        if (step <= 0.f) return;
    }
    // The floor guarantees progress: with a duration of 0 the span would be 0 and the loop below
    // would never finish for a looping system.
    const float cycle = std::max(duration, 0.001f);
    while (step > 0.f && emitting_) {
        // Spans are cut at the end of the cycle so that bursts see the right times. With duration
        // 5, time 4.9 and a step of 0.3, the first pass covers 0.1 and the second covers 0.2 of
        // the next cycle.
        const float span = std::min(step, cycle - time_);
        // The fraction left over is carried to later steps. At 10 per second and steps of 0.04 the
        // carry goes 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2; without it such a
        // rate would emit nothing.
        emitCarry_ += std::max(rateOverTime, 0.f) * span;
        const int count = int(emitCarry_);
        emitCarry_ -= float(count);
        Emit(count);
        FireBursts(time_, time_ + span);
        time_ += span;
        step -= span;
        // The tolerance absorbs rounding that could leave time_ a hair short of the end.
        if (time_ >= cycle - 1e-6f) {
            if (looping) {
                time_ = 0.f;
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Collect(RenderQueue& queue, const CameraView&) {
    if (particles_.empty()) return;
    const Material* material = DrawnMaterial(0);
    if (!material) material = DefaultMaterial(ShaderKind::Sprite).get();
    const glm::mat4 toWorld = SimulationToWorld();
    // The pointer is good until the next AddBillboards on this queue, so the whole run is filled
    // at once, one entry per particle.
    BillboardParticle* out = queue.AddBillboards(*material, particles_.size());
    for (const Particle& p : particles_) {
        out->position = glm::vec3(toWorld * glm::vec4(p.position, 1.f));
        out->size = CurrentSize(p);
        out->rotation = p.rotation;
        out->color = CurrentColor(p);
        ++out;
    }
}

std::shared_ptr<const Image> ParticleSystem::ParticleImage() const {
    if (const Material* material = DrawnMaterial(0)) {
        // The returned pointer aims at the image but shares ownership of the texture, so the
        // texture lives as long as a caller holds the image.
        if (const std::shared_ptr<Texture>& texture = material->MainTexture())
            return std::shared_ptr<const Image>(texture, &texture->GetImage());
    }
    static const auto dot = std::make_shared<const Image>(SoftDotImage(kParticleDotSize));
    return dot;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // The flag prevents a double registration. Without a current RenderSystem it stays false, and
    // the next OnEnable tries again.
    if (!simulating_) {
        if (RenderSystem* system = RenderSystem::Current()) {
            system->Add(*this);
            simulating_ = true;
        }
    }
    // Runs on each enable, not just the first. OnDisable leaves state and particles alone, so a
    // system that was playing carries on where it was.
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (simulating_) {
        if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
        simulating_ = false;
    }
}

void ParticleSystem::OnDestroy() {
    // If the component was disabled before, simulating_ is already false and the system is not
    // removed a second time.
    OnDisable();
}

void ParticleSystemAutoDestruct::LateUpdate() {
    for (const ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        // The list already holds the systems below, so each is asked for itself alone. One that is
        // alive keeps the whole object.
        if (p->IsAlive(false)) return;
    }
    Destroy(&GetGameObject());
}

// Just maxParticles and rateOverTime pass limits here. Other values are guarded where they are
// used, such as the floor on duration and the clamp on shapeAngle, so those guards must stay.
RF_COMPONENT(ParticleSystem) {
    t.Base<Renderer>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startDelay", &ParticleSystem::startDelay);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("drag", &ParticleSystem::drag);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("customSimulationSpace", &ParticleSystem::customSimulationSpace);
    t.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    t.Field("maxParticles", &ParticleSystem::maxParticles, 0, kMaxParticleCount);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime, 0.f, float(kMaxParticleCount));
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("shapeScale", &ParticleSystem::shapeScale);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
}

RF_COMPONENT(ParticleSystemAutoDestruct) {}

}  // namespace rf
