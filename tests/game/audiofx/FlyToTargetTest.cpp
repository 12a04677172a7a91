#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <string>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audiofx/UIParticlesFlyToTarget.h"
#include "support/TestEngine.h"

namespace ringfall::test {
namespace {

rf::EngineConfig Frames(double seconds) {
    rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
    c.fixedFrameTime = seconds;
    return c;
}

// Sparks that stand still where they are born, under a canvas, and a target above them.
std::string Scene(float speed, float delay, float particleDelay, bool withTarget) {
    return fmt::format(R"({{"objects": [
      {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [
        {{"name": "Target", "id": "target",
          "components": [{{"type": "RectTransform", "anchoredPosition": [0, 300]}}]}},
        {{"name": "Sparks", "components": [
          {{"type": "ParticleSystem", "shape": "Point", "startSpeed": 0, "startLifetime": 30,
            "rateOverTime": 0, "duration": 20, "looping": false, "simulationSpace": "World",
            "bursts": [{{"time": 0, "minCount": 12, "maxCount": 12}}]}},
          {{"type": "UIParticlesFlyToTarget", "target": {}, "speed": {}, "delay": {},
            "particleDelay": {}}}]}}]}}]}})",
                       withTarget ? "\"target\"" : "null", speed, delay, particleDelay);
}

struct Fixture {
    explicit Fixture(const std::string& scene, double frame = 1.0 / 60.0) : t(Frames(frame)) {
        t.LoadScene(scene);
        sparks = rf::GameObject::Find("Sparks")->GetComponent<rf::ParticleSystem>();
        fly = sparks->GetComponent<UIParticlesFlyToTarget>();
        target = rf::GameObject::Find("Target")->GetComponent<rf::RectTransform>();
    }
    // World distance of particle i from the target.
    float Gap(int i) const {
        const glm::vec3 p =
            glm::vec3(sparks->SimulationToWorld() *
                      glm::vec4(sparks->Particles().at(std::size_t(i)).position, 1));
        return glm::distance(p, target->GetTransform().Position());
    }
    rf::test::TestEngine t;
    rf::ParticleSystem* sparks = nullptr;
    UIParticlesFlyToTarget* fly = nullptr;
    rf::RectTransform* target = nullptr;
};

// Each pulled particle covers frame time x speed of its gap per frame; 60 at 60 frames a second
// lands it at once.
TEST(UIParticlesFlyToTarget, PullCoversAShareOfTheGapEachFrame) {
    for (float speed : {1.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        Fixture f(Scene(speed, 0, 0, true));
        f.t.Step(2);  // born in the first frame's simulation
        ASSERT_EQ(f.sparks->ParticleCount(), 12);
        const float before = f.Gap(0);
        f.t.Step();
        const float want = speed >= 60.0f ? 0.0f : before * (1.0f - 1.0f / 60.0f);
        EXPECT_NEAR(f.Gap(0), want, 1e-2f);
        EXPECT_NEAR(f.Gap(11), want, 1e-2f);
    }
}

// The pull waits `delay` seconds of playing, again after each new start; Play while playing
// changes nothing.
TEST(UIParticlesFlyToTarget, DelayWaitsAfterEveryStart) {
    Fixture f(Scene(1, 0.5f, 0, true), 0.125);
    f.t.Step(4);
    EXPECT_EQ(f.fly->PullTime(), 0.0f);
    f.fly->Play();
    f.t.Step();
    EXPECT_EQ(f.fly->PullTime(), 0.125f) << "the frame after the countdown reached 0";
    f.sparks->Stop(true, rf::ParticleStopBehavior::StopEmittingAndClear);
    f.t.Step();
    EXPECT_EQ(f.fly->PullTime(), 0.0f);
    EXPECT_EQ(f.fly->Countdown(), 0.5f);
    f.fly->Play();
    EXPECT_TRUE(f.sparks->IsPlaying());
    f.t.Step(4);
    EXPECT_EQ(f.fly->PullTime(), 0.0f);
    f.t.Step();
    EXPECT_GT(f.fly->PullTime(), 0.0f);
}

// Particle i joins once the pull has run particleDelay x i seconds.
TEST(UIParticlesFlyToTarget, ParticlesJoinOneAfterAnother) {
    Fixture f(Scene(1, 0, 0.1f, true), 0.05);
    f.t.Step(2);
    const float start = f.Gap(10);
    f.t.Step();
    EXPECT_LT(f.Gap(0), start) << "particle 0 from the first pulling frame";
    EXPECT_FLOAT_EQ(f.Gap(10), start);
    while (f.fly->PullTime() < 0.94f) f.t.Step();
    EXPECT_FLOAT_EQ(f.Gap(10), start) << "particle 10 waits a second of pulling";
    EXPECT_LT(f.Gap(9), start);
    f.t.Step(2);
    EXPECT_GT(f.fly->PullTime(), 1.01f);
    EXPECT_LT(f.Gap(10), start);
}

// Without a target the particles stay free; a target set later pulls from the next frame, in
// the target's own simulation space, toward the target's place.
TEST(UIParticlesFlyToTarget, ATargetSetLaterPullsInItsOwnSpace) {
    Fixture f(Scene(30, 0, 0, false));
    f.t.Step(3);
    const float free = f.Gap(0);
    EXPECT_NEAR(free, 300.0f, 1e-3f);
    f.fly->SetTarget(*f.target);  // the world positions now read in the target's space
    EXPECT_GT(f.Gap(0), 300.0f);
    EXPECT_EQ(f.sparks->simulationSpace, rf::ParticleSimulationSpace::Custom);
    f.t.Step(10);
    EXPECT_LT(f.Gap(0), 1.0f) << "gathered at the target, not at its space's own origin";
}

}  // namespace
}  // namespace ringfall::test
