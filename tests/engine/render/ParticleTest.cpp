/*
 * Runs particle systems inside a headless engine and checks them after a known number of steps of
 * 1/60 second. Bursts with fixed counts, lifetimes and speeds make the results predictable.
 * Systems are set up before the first step, because that is when a burst is emitted. The tests
 * cover the life of an effect and its children, the play states, the simulation spaces, and
 * reading particles out and writing them back.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rf {
namespace {

// With a rate of zero and no looping, the burst is the only source of particles. Equal minimum and
// maximum values take the randomness out of count, lifetime and speed. The caller gets a
// reference, so it can still adjust fields before stepping.
ParticleSystem& MakeBurst(GameObject& o, int count, float lifetime) {
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.looping = false;
    p.duration = 0.2f;
    p.rateOverTime = 0.f;
    p.startLifetime = {lifetime, lifetime};
    p.startSpeed = {2.f, 2.f};
    ParticleBurst burst;
    burst.minCount = burst.maxCount = count;
    p.bursts = {burst};
    return p;
}

// A crash burst: alive while its particles live, then its object removes itself.
TEST(ParticleSystem, BurstLivesItsLifetimeThenAutoDestructRemovesTheObject) {
    test::TestEngine t(test::HeadlessRenderConfig());
    GameObject& effect = GameObject::Create("Crash");
    // Kept inactive while it is assembled, so nothing plays before the bursts, the child and the
    // auto-destruct component are in place.
    effect.SetActive(false);
    ParticleSystem& root = MakeBurst(effect, 12, 0.5f);
    GameObject& child = GameObject::Create("Sparks");
    child.GetTransform().SetParent(&effect.GetTransform());
    ParticleSystem& sparks = MakeBurst(child, 5, 1.0f);
    effect.AddComponent<ParticleSystemAutoDestruct>();
    // The plain references must not be used once the object is destroyed; this handle can still be
    // tested then.
    Ref<GameObject> handle(effect);
    effect.SetActive(true);  // plays on activation, like a cloned effect template

    t.Step();
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_EQ(root.ParticleCount(), 12);
    EXPECT_EQ(sparks.ParticleCount(), 5);
    // About 0.62 seconds have now passed: beyond the root's 0.5 second lifetime but short of the
    // 1.0 second of the sparks.
    t.RunFor(0.6);
    EXPECT_EQ(root.ParticleCount(), 0);
    // Passing false asks about this system alone; the default also counts the children.
    EXPECT_FALSE(root.IsAlive(false));
    EXPECT_TRUE(root.IsAlive()) << "the child's sparks still live";
    EXPECT_TRUE(handle);
    // Brings the total to about 1.12 seconds, past the lifetime of the sparks too.
    t.RunFor(0.5);
    EXPECT_FALSE(handle) << "destroyed once no system in it is alive";
}

TEST(ParticleSystem, PlayStopPauseWithChildren) {
    test::TestEngine t(test::HeadlessRenderConfig());
    GameObject& o = GameObject::Create("Confetii");
    o.SetActive(false);
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.rateOverTime = 60.f;
    // Ten seconds outlasts the whole test, so no particle dies of age and the count changes only
    // by emission or clearing.
    p.startLifetime = {10.f, 10.f};
    GameObject& c = GameObject::Create("Child");
    c.GetTransform().SetParent(&o.GetTransform());
    ParticleSystem& child = c.AddComponent<ParticleSystem>();
    child.playOnAwake = false;
    o.SetActive(true);
    t.Step(2);
    EXPECT_FALSE(p.IsAlive());
    EXPECT_EQ(p.ParticleCount(), 0);

    p.Play();
    EXPECT_TRUE(child.IsPlaying()) << "Play reaches the children";
    t.Step(30);
    const int emitted = p.ParticleCount();
    // 30 steps of 1/60 second at 60 particles a second give 30, with some room for rounding at the
    // ends.
    EXPECT_NEAR(emitted, 30, 2);

    p.Pause();
    const glm::vec3 at = p.Particles().front().position;
    t.Step(10);
    EXPECT_TRUE(p.IsPaused());
    EXPECT_EQ(p.ParticleCount(), emitted);
    EXPECT_EQ(p.Particles().front().position, at);

    p.Play();  // resumes
    // No step runs between Play and Stop, so nothing new is emitted and the count can be compared
    // with the earlier one.
    p.Stop();
    t.Step(5);
    EXPECT_TRUE(p.IsStopped());
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_EQ(p.ParticleCount(), emitted) << "stopped particles live on";
    EXPECT_TRUE(p.IsAlive());
    p.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(p.IsAlive());
}

TEST(ParticleSystem, SimulationSpaceSpeedShapeAndLimits) {
    test::TestEngine t(test::HeadlessRenderConfig());
    // Zero speed and a point shape leave all four particles at the emitter's origin, so any later
    // movement comes from the simulation space.
    auto make = [](ParticleSimulationSpace space) -> ParticleSystem& {
        GameObject& o = GameObject::Create("Emitter");
        ParticleSystem& p = MakeBurst(o, 4, 5.f);
        p.startSpeed = {0.f, 0.f};
        p.shape = ParticleShape::Point;
        p.simulationSpace = space;
        return p;
    };
    ParticleSystem& local = make(ParticleSimulationSpace::Local);
    ParticleSystem& world = make(ParticleSimulationSpace::World);
    GameObject& anchor = GameObject::Create("Anchor");
    anchor.GetTransform().SetPosition({0, 10, 0});
    ParticleSystem& custom = make(ParticleSimulationSpace::Custom);
    // Set before the first step, so the burst is already stored relative to the anchor: world (0,
    // 0, 0) is (0, -10, 0) from an anchor at height 10.
    custom.customSimulationSpace = Ref<Transform>(anchor.GetTransform());
    t.Step();
    for (ParticleSystem* p : {&local, &world, &custom}) p->GetTransform().SetPosition({5, 0, 0});
    anchor.GetTransform().SetPosition({0, 20, 0});
    t.Step();
    // Particle positions are stored in simulation space, so they need this matrix before they can
    // be compared in the world.
    auto worldOf = [](const ParticleSystem& p) {
        return glm::vec3(p.SimulationToWorld() * glm::vec4(p.Particles().front().position, 1.f));
    };
    EXPECT_NEAR(glm::distance(worldOf(local), glm::vec3(5, 0, 0)), 0.f, 1e-4f)
        << "follows the emitter";
    EXPECT_NEAR(glm::distance(worldOf(world), glm::vec3(0, 0, 0)), 0.f, 1e-4f)
        << "stays where emitted";
    // The stored (0, -10, 0) plus the anchor's new height of 20 gives (0, 10, 0); the emitter's
    // own move to x = 5 has no effect.
    EXPECT_NEAR(glm::distance(worldOf(custom), glm::vec3(0, 10, 0)), 0.f, 1e-4f)
        << "follows the anchor";

    // Simulation speed ages particles faster; the live particles can be read and written back.
    world.simulationSpeed = 2.f;
    const float before = world.Particles().front().remainingLifetime;
    t.Step();
    // One step of 1/60 second at double speed takes 2/60, about 0.033 seconds, off the remaining
    // life.
    EXPECT_NEAR(before - world.Particles().front().remainingLifetime, 2.f / 60.f, 1e-5f);
    std::vector<Particle> buffer(world.maxParticles);
    const int n = world.GetParticles(buffer);
    ASSERT_EQ(n, 4);
    buffer[0].position = {1, 2, 3};
    // Writing back replaces the whole set: two particles go in, so the other two of the four are
    // gone.
    world.SetParticles(std::span<const Particle>(buffer.data(), 2));
    EXPECT_EQ(world.ParticleCount(), 2);
    EXPECT_EQ(world.Particles()[0].position, glm::vec3(1, 2, 3));

    // The cap holds, and a scaled shape spreads the emission wider.
    GameObject& o = GameObject::Create("Capped");
    ParticleSystem& capped = MakeBurst(o, 50, 5.f);
    capped.maxParticles = 8;
    capped.shape = ParticleShape::Sphere;
    capped.startSpeed = {0.f, 0.f};
    capped.SetShapeScale({10.f, 10.f, 10.f});
    t.Step();
    EXPECT_EQ(capped.ParticleCount(), 8);
    float farthest = 0.f;
    for (const Particle& p : capped.Particles())
        farthest = std::max(farthest, glm::length(p.position));
    // With zero speed the distance comes from the shape alone, and an unscaled radius of 1 could
    // not reach 1.5.
    EXPECT_GT(farthest, 1.5f) << "radius 1 scaled by 10";
}

}  // namespace
}  // namespace rf
