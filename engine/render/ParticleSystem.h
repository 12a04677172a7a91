#pragma once
// Particle systems simulated on the CPU and drawn as camera-facing billboards, and the
// component that removes an effect's object once its systems are done.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace rf {

/// A value drawn between two bounds (equal bounds give a constant).
struct ParticleRange {
    float min = 0.f;
    float max = 0.f;
    /// A draw from the engine's random source.
    float Sample() const;
};

/// A colour drawn between two colours.
struct ParticleColorRange {
    glm::vec4 min{1.f};
    glm::vec4 max{1.f};
    glm::vec4 Sample() const;
};

/// The most particles a scene file may ask for, in a count, a rate per second or a burst:
/// the emitter's buffers grow with these.
inline constexpr int kMaxParticleCount = 100000;

/// A burst of particles at a time of the emitter's cycle.
struct ParticleBurst {
    float time = 0.f;
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;  ///< 0 repeats for the whole cycle
    float interval = 0.01f;
    float probability = 1.f;
    static void Describe(RecordBuilder<ParticleBurst>& r);
};

/// A key of a curve over a particle's life (time 0..1).
struct CurveKey {
    float time = 0.f;
    float value = 1.f;
    static void Describe(RecordBuilder<CurveKey>& r);
};

/// Where particles live once emitted (values as stored in scene files).
enum class ParticleSimulationSpace { Local = 0, World = 1, Custom = 2 };
/// The shape particles are emitted from.
enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Circle = 4, Point = 5 };
/// What Stop does with the live particles.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float startLifetime = 1.f;
    float remainingLifetime = 1.f;
    float startSize = 1.f;
    float rotation = 0.f;  ///< degrees
    glm::vec4 startColor{1.f};
    std::uint32_t randomSeed = 0;
};

/// A particle emitter. Emitter settings are serialized fields; the state is Stopped, Playing or
/// Paused. Simulated once per frame after LateUpdate, drawn as billboards with its first
/// material (a soft dot when the material has no texture).
class ParticleSystem : public Renderer {
public:
    /// Starts (or resumes) emitting; with `withChildren` every system below plays too.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Freezes the simulation.
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now.
    void Emit(int count);
    /// Runs the simulation forward (scaled by simulationSpeed).
    void Simulate(float deltaTime);

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    /// True while emitting or while particles live; with `withChildren` for systems below too.
    bool IsAlive(bool withChildren = true) const;
    /// True while the emitter still emits.
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    /// Live particles.
    int ParticleCount() const { return int(particles_.size()); }
    /// Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Replaces the live particles (at most maxParticles are kept).
    void SetParticles(std::span<const Particle> in);
    /// The live particles.
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Size and colour of a particle at its current age.
    float CurrentSize(const Particle& p) const;
    glm::vec4 CurrentColor(const Particle& p) const;
    /// Seconds into the current cycle.
    float CycleTime() const { return time_; }

    /// Scale of the emission shape.
    const glm::vec3& ShapeScale() const { return shapeScale; }
    void SetShapeScale(const glm::vec3& s) { shapeScale = s; }
    /// Makes the system simulate in a transform's space (Custom).
    void SetCustomSimulationSpace(Transform* space);
    /// Matrix from simulation space to world space.
    glm::mat4 SimulationToWorld() const;
    /// Set by the interface for a system under a canvas, which the interface pass draws in the
    /// canvas's order; the 3D pass then skips it.
    void SetDrawnByInterface(bool drawn) { drawnByInterface_ = drawn; }
    bool DrawnByInterface() const { return drawnByInterface_; }
    /// The image each particle shows: the first material's texture, else a soft round dot.
    std::shared_ptr<const Image> ParticleImage() const;

    void Collect(RenderQueue& queue, const CameraView& view) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Serialized emitter settings.
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startDelay{0.f, 0.f};
    ParticleRange startLifetime{5.f, 5.f};
    ParticleRange startSpeed{5.f, 5.f};
    ParticleRange startSize{1.f, 1.f};
    ParticleRange startRotation{0.f, 0.f};
    ParticleColorRange startColor;
    float gravityModifier = 0.f;
    float drag = 0.f;  ///< fraction of velocity lost per second
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    float simulationSpeed = 1.f;
    int maxParticles = 1000;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.f;
    float shapeAngle = 25.f;
    glm::vec3 shapeScale{1.f};
    std::vector<CurveKey> sizeOverLifetime;  ///< empty: constant 1
    Gradient colorOverLifetime;              ///< no keys: white

private:
    enum class State { Stopped, Playing, Paused };
    void PlaySelf();
    void EmitOne();
    void FireBursts(float from, float to);
    std::vector<ParticleSystem*> Family(bool withChildren);

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.f;
    float delayLeft_ = 0.f;
    float emitCarry_ = 0.f;
    std::vector<Particle> particles_;
    bool drawnByInterface_ = false;
    bool simulating_ = false;
};

/// Destroys its object once no particle system on it or below it is alive.
class ParticleSystemAutoDestruct : public Component {
public:
    void LateUpdate() override;
};

template <>
struct FieldTraits<ParticleRange> {
    static void Read(const Json& j, ParticleRange& out, LoadContext& ctx);
    static Json Dump(const ParticleRange& r, const FieldDumpContext&) {
        return detail::DumpFloats({r.min, r.max});
    }
};
template <>
struct FieldTraits<ParticleColorRange> {
    static void Read(const Json& j, ParticleColorRange& out, LoadContext& ctx);
    static Json Dump(const ParticleColorRange& r, const FieldDumpContext& ctx) {
        return {{"min", FieldTraits<glm::vec4>::Dump(r.min, ctx)},
                {"max", FieldTraits<glm::vec4>::Dump(r.max, ctx)}};
    }
};

}  // namespace rf

RF_ENUM_NAMES(rf::ParticleSimulationSpace, {"Local", 0}, {"World", 1}, {"Custom", 2});
RF_ENUM_NAMES(rf::ParticleShape, {"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}, {"Box", 3},
              {"Circle", 4}, {"Point", 5});
