// One frame, journaled: every step of the frame order written in engine/core/Engine.h leaves a
// line, and the lines come in the order of the steps.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

std::vector<std::string>* journal = nullptr;

void Note(const std::string& what) {
    if (journal) journal->push_back(what);
}

// A system that writes down its frame hooks while a test listens; it runs after every other
// system in each hook, so the physics system has stepped when its OnFixedStep comes.
class OrderProbeSystem final : public EngineSystem {
public:
    int Order() const override { return 1 << 20; }
    void OnFocus(bool focused) override {
        Note("system OnFocus " + std::string(focused ? "gained" : "lost") + " in frame " +
             std::to_string(Time::FrameCount()));
    }
    void OnEvent(const SDL_Event& e) override {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Note("system OnEvent focus lost");
    }
    void OnFrameBegin() override { Note("system OnFrameBegin"); }
    void OnFixedStep() override { Note("system OnFixedStep"); }
    void OnUpdate() override { Note("system OnUpdate"); }
    void OnLateUpdate() override { Note("system OnLateUpdate"); }
    void OnRender() override { Note("system OnRender"); }
    void OnPresent() override { Note("system OnPresent"); }
    void OnSceneLoaded(Scene& scene) override { Note("system OnSceneLoaded " + scene.Name()); }
    void OnFrameEnd() override { Note("system OnFrameEnd"); }
};
RF_ENGINE_SYSTEM(OrderProbeSystem);

// Writes down its Start and its OnDestroy, under its label.
class StartNote final : public Component {
public:
    std::string label;
    void Start() override { Note("Start of " + label); }
    void OnDestroy() override { Note("OnDestroy of " + label); }
};
RF_COMPONENT(StartNote) {}

// Writes down the trigger zone it enters.
class TriggerNote final : public Component {
public:
    void OnTriggerEnter(Collider& zone) override {
        Note("OnTriggerEnter " + zone.GetGameObject().Name());
    }
};
RF_COMPONENT(TriggerNote) {}

// Journals its hooks and routines; in the frame under test it makes an object in FixedUpdate,
// and in Update asks for a destroy and a scene load.
class OrderProbe final : public Component {
public:
    bool updated = false;
    bool underTest = false;
    GameObject* doomed = nullptr;

    void FixedUpdate() override {
        Note("FixedUpdate");
        if (!underTest) return;
        auto& made = GameObject::Create("Made").AddComponent<StartNote>();
        made.label = "one made in FixedUpdate";
    }
    void Update() override {
        Note("Update");
        updated = true;
        if (!underTest) return;
        underTest = false;
        Destroy(doomed);
        SceneManager::LoadScene("Next", LoadSceneMode::Additive);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationFocus(bool focused) override {
        Note(std::string("OnApplicationFocus ") + (focused ? "gained" : "lost"));
    }
    Routine FixedSteps() {
        co_await NextFixedStep{};
        Note("routine after NextFixedStep");
    }
    Routine NextFrames() {
        co_await NextFrame{};
        Note("routine after NextFrame");
    }
    Routine Seconds() {
        co_await WaitForSeconds(0.001f);
        Note("routine after WaitForSeconds");
    }
    Routine Condition() {
        co_await WaitUntil([this] { return updated; });
        Note("routine after WaitUntil");
    }
    Routine EndOfFrames() {
        co_await EndOfFrame{};
        Note("routine after EndOfFrame");
    }
};
RF_COMPONENT(OrderProbe) {}

TEST(FrameOrder, EveryStepOfAFrameRunsInItsPlace) {
    // A window (offscreen), so that the frame pumps events; one physics step per frame.
    EngineConfig config = TestEngine::DefaultConfig();
    config.headless = false;
    config.width = config.height = 16;
    config.fixedFrameTime = 0.02;
    config.assetDir = RINGFALL_TEST_DATA_DIR "/frame";
    TestEngine t(config);
    ASSERT_FLOAT_EQ(Time::FixedDelta(), 0.02f);
    auto& probe = GameObject::Create("Probe").AddComponent<OrderProbe>();
    t.Step(2);  // Start has run and the window's own events are in; the next frame is ordinary

    // What the frame under test meets: a focus change waiting in the event queue, a component
    // not started yet, a body inside a trigger zone, an object to destroy and waiting routines.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
    GameObject::Create("Newcomer").AddComponent<StartNote>().label = "one made before the frame";
    GameObject& zone = GameObject::Create("Zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    GameObject& ball = GameObject::Create("Ball");
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    ball.AddComponent<Rigidbody>().useGravity = false;
    ball.AddComponent<TriggerNote>();
    GameObject& doomed = GameObject::Create("Doomed");
    doomed.AddComponent<StartNote>().label = "the doomed";
    probe.doomed = &doomed;
    probe.underTest = true;
    probe.updated = false;
    std::vector<std::string> seen;
    journal = &seen;
    probe.StartRoutine(probe.FixedSteps());
    probe.StartRoutine(probe.NextFrames());
    probe.StartRoutine(probe.Seconds());
    probe.StartRoutine(probe.Condition());
    probe.StartRoutine(probe.EndOfFrames());
    EXPECT_TRUE(seen.empty()) << "every wait holds until its point of the frame";
    const long long frame = Time::FrameCount() + 1;
    t.Step();
    journal = nullptr;

    // Routines that resume at the same point run in no promised order among themselves.
    const auto resumed = std::find(seen.begin(), seen.end(), "Update") + 1;
    ASSERT_LE(resumed + 3, seen.end());
    std::sort(resumed, resumed + 3);
    const std::vector<std::string> expected = {
        // 1. the clocks have advanced before anything else runs
        // 2. events: the focus change reaches the systems and the components, then the event
        //    itself reaches the systems; then the frame begins
        "system OnFocus lost in frame " + std::to_string(frame),
        "OnApplicationFocus lost",
        "system OnEvent focus lost",
        "system OnFrameBegin",
        // 3.
        "Start of one made before the frame",
        "Start of the doomed",
        // 4. the physics step: FixedUpdate, the step with its contacts, its routines
        "FixedUpdate",
        "OnTriggerEnter Zone",
        "system OnFixedStep",
        "routine after NextFixedStep",
        // 5.
        "Start of one made in FixedUpdate",
        // 6. and 7.
        "Update",
        "routine after NextFrame",
        "routine after WaitForSeconds",
        "routine after WaitUntil",
        // 8. to 12.
        "system OnUpdate",
        "LateUpdate",
        "system OnLateUpdate",
        "system OnRender",
        "routine after EndOfFrame",
        "system OnPresent",
        // 13. to 15.
        "OnDestroy of the doomed",
        "system OnSceneLoaded Next",
        "system OnFrameEnd",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_NE(SceneManager::GetSceneByName("Next"), nullptr);
}

}  // namespace
