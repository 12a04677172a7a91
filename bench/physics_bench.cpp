// One physics step of the tower: 30 spinning rings of 6 static segments (moved by their
// transforms every step), with one falling ball or with 100 balls bouncing on the rings. A step
// here is what the engine runs each 0.02 s: the rings' turn, the sync of moved colliders, the
// world step, the write-back of the balls and the delivery of their contacts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace rf;

namespace {

constexpr int kRings = 30;
constexpr int kSegments = 6;
constexpr float kRingSpacing = 3.0f;
constexpr float kStep = 0.02f;

// Bounces its ball up on every contact, as the ball stack does.
class Bouncer : public Component {
public:
    static inline long long bounces = 0;
    Rigidbody* body = nullptr;
    void OnCollisionEnter(const Collision&) override {
        ++bounces;
        body->SetVelocity({0, 6, 0});
    }
};
RF_COMPONENT(Bouncer) {}

struct Tower {
    std::unique_ptr<Engine> engine;
    std::vector<GameObject*> rings;
    std::vector<float> speeds;
    PhysicsSystem* physics = nullptr;

    explicit Tower(int balls) {
        EngineConfig config;
        config.headless = true;
        config.fixedFrameTime = kStep;
        config.seed = 7;
        engine = std::make_unique<Engine>(config);
        physics = engine->GetSystem<PhysicsSystem>();
        for (int r = 0; r < kRings; ++r) {
            GameObject& ring = GameObject::Create("Ring");
            ring.GetTransform().SetPosition({0, -kRingSpacing * r, 0});
            for (int k = 0; k < kSegments; ++k) {
                GameObject& s = GameObject::Create("Segment");
                s.GetTransform().SetParent(&ring.GetTransform(), false);
                s.GetTransform().SetLocalEulerAngles({0, 360.0f / kSegments * k, 0});
                s.GetTransform().SetLocalPosition(s.GetTransform().LocalRotation() *
                                                  glm::vec3(2, 0, 0));
                s.AddComponent<BoxCollider>().size = {1.8f, 0.3f, 2.1f};
            }
            rings.push_back(&ring);
            speeds.push_back((r % 2 ? -1.0f : 1.0f) * (90.0f + 2.0f * r));
        }
        for (int i = 0; i < balls; ++i) {
            // Ten balls on each of the top rings, spread round the ring.
            const int level = i / 10;
            const float angle = glm::radians(36.0f * float(i % 10));
            GameObject& ball = GameObject::Create("Ball");
            ball.GetTransform().SetPosition(
                {2.0f * std::cos(angle), 1.5f - kRingSpacing * level, 2.0f * std::sin(angle)});
            ball.AddComponent<SphereCollider>().radius = balls > 1 ? 0.35f : 0.5f;
            auto& rb = ball.AddComponent<Rigidbody>();
            rb.constraints = BodyConstraints::FreezeRotation;
            ball.AddComponent<Bouncer>().body = &rb;
        }
        for (int i = 0; i < 100; ++i) Step();  // settle into steady bouncing
    }

    void Step() {
        for (size_t r = 0; r < rings.size(); ++r) {
            rings[r]->GetTransform().Rotate({0, speeds[r] * kStep, 0});
        }
        physics->Simulate(kStep);
    }
};

void TowerStep(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Tower tower(int(state.range(0)));
    Bouncer::bounces = 0;
    long long steps = 0;
    for (auto _ : state) {
        tower.Step();
        ++steps;
    }
    state.counters["bodies"] = double(tower.physics->World().BodyCount());
    state.counters["bounces/step"] = double(Bouncer::bounces) / double(std::max(steps, 1LL));
}

}  // namespace

BENCHMARK(TowerStep)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
