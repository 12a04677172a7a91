/*
 * Checks pausing and resuming the game, how long the opening overlay stays, and a starter that
 * renames its object and logs one line. Pausing sets the time scale to 0 and resuming sets it to
 * 1, which also holds up the overlay's timed removal. The tests step frames by hand, since much of
 * this happens on the first frame or at its end.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlatformSystem.h"
#include "game/app/NoxaGame.h"
#include "game/app/ProducerSplash.h"
#include "game/app/SaplinStarterEx.h"
#include "support/TestEngine.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;

namespace {

// Switches its target object off in its first Update.
class SwitchOff : public Component {
public:
    Ref<GameObject> target;
    void Update() override {
        if (GameObject* o = target.Get()) o->SetActive(false);
    }
};
RF_COMPONENT(SwitchOff) {}

}  // namespace

TEST(NoxaGameTest, PauseAndResumeAreNoOpsInTheStateTheyLeadTo) {
    TestEngine t;
    // The recorder keeps each value set, repeats included, so needless calls show up as well as
    // wrong ones.
    RecordingScreenSleep& screen = PlatformSystem::Get().UseRecorders().screenSleep;
    auto& game = GameObject::Create("Game").AddComponent<NoxaGame>();
    int paused = 0, resumed = 0;
    game.onPaused.Add([&] { ++paused; });
    game.onResumed.Add([&] { ++resumed; });
    EXPECT_EQ(NoxaGame::Instance(), &game);
    // The component moves its object to the persistent scene, which lets it outlive a scene
    // change.
    EXPECT_EQ(game.GetGameObject().GetScene(), &SceneManager::PersistentScene());

    // Paused before its first frame: the first frame resumes.
    game.PauseGame();
    game.PauseGame();
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(game.Paused());
    EXPECT_FLOAT_EQ(Time::Scale(), 0.f);
    EXPECT_EQ(screen.Get(), ScreenSleep::SystemSetting);
    t.Step();
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(resumed, 1);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.f);
    EXPECT_EQ(screen.Get(), ScreenSleep::Never);

    // Resuming while running leaves what others set alone.
    Time::SetScale(0.5f);
    screen.Set(ScreenSleep::SystemSetting);
    game.ResumeGame();
    EXPECT_EQ(resumed, 1);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);
    EXPECT_EQ(screen.Get(), ScreenSleep::SystemSetting);
    const std::size_t sets = screen.Sets().size();

    // A pause and resume set the time scale back to 1, whatever it was before.
    game.sleepTimeout = SleepTimeoutMode::System;
    game.PauseGame();
    game.ResumeGame();
    EXPECT_FLOAT_EQ(Time::Scale(), 1.f);
    EXPECT_EQ(screen.Sets(),
              (std::vector<ScreenSleep>{ScreenSleep::SystemSetting, ScreenSleep::Never,
                                        ScreenSleep::SystemSetting, ScreenSleep::SystemSetting,
                                        ScreenSleep::SystemSetting}));
    EXPECT_EQ(screen.Sets().size(), sets + 2);
    EXPECT_EQ(paused, 2);
    EXPECT_EQ(resumed, 2);
}

TEST(NoxaGameTest, ALaterInstanceRemovesOnlyItsComponent) {
    TestEngine t;
    auto& first = GameObject::Create("First").AddComponent<NoxaGame>();
    int paused = 0;
    first.onPaused.Add([&] { ++paused; });
    // A single-mode load replaces the loaded scenes; the first instance stays because it sits in
    // the persistent scene.
    t.LoadScene(
        R"({ "objects": [ { "name": "Second", "components": [ { "type": "NoxaGame" } ] } ] })",
        "Later", LoadSceneMode::Single);
    t.Step();
    GameObject* second = GameObject::Find("Second");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->GetComponent<NoxaGame>());
    EXPECT_EQ(NoxaGame::Instance(), &first);
    NoxaGame::Instance()->PauseGame();
    EXPECT_EQ(paused, 1);
}

TEST(ProducerSplashTest, TheFirstOverlayStaysItsTimeAndLaterOnesGoAtOnce) {
    TestEngine t;
    auto& pauser = GameObject::Create("Pause").AddComponent<NoxaGame>();
    // A Ref turns false once its object is destroyed, so the checks below can test for removal
    // without touching a dead object.
    Ref<GameObject> first(GameObject::Create("Splash1"));
    first->AddComponent<ProducerSplash>();
    Ref<GameObject> sameFrame(GameObject::Create("Splash2"));
    sameFrame->AddComponent<ProducerSplash>();
    EXPECT_TRUE(ProducerSplash::Shown());
    t.Step();
    // Both overlays were made before any frame ran; the second still gives way on the first step.
    EXPECT_FALSE(sameFrame);
    EXPECT_TRUE(first);

    pauser.PauseGame();
    // Two seconds is well past the overlay's time, as under half a second of running time ends it
    // below.
    t.RunFor(2);
    EXPECT_TRUE(first) << "the removal waits while paused";
    pauser.ResumeGame();
    t.RunFor(0.3);
    EXPECT_TRUE(first);
    t.RunFor(0.1);
    EXPECT_FALSE(first);

    // The overlay coming back with a reloaded scene goes at once.
    Scene& again = t.LoadScene(
        R"({ "objects": [ { "name": "Splash", "children": [ { "name": "Logo" } ],
                            "components": [ { "type": "ProducerSplash" } ] } ] })");
    // The root is still there right after the load; its removal takes effect with the next step.
    EXPECT_EQ(again.RootCount(), 1);
    t.Step();
    EXPECT_FALSE(GameObject::Find("Splash"));
    EXPECT_FALSE(GameObject::Find("Logo"));
}

TEST(SaplinStarterExTest, NamesItsObjectAndReportsAtTheEndOfItsFirstFrame) {
    TestEngine t;
    GameObject& starter = GameObject::Create("Publisher");
    starter.AddComponent<SaplinStarterEx>();
    t.Step();
    EXPECT_EQ(starter.Name(), "Saplin");
    EXPECT_EQ(t.log().Count("[SaplinStarterEx]FB IsInitialized"), 1);
    // Three more frames add no line, so the report is made once and not per frame.
    t.Step(3);
    EXPECT_EQ(t.log().Count("[SaplinStarterEx]FB IsInitialized"), 1);

    // Switched off within its first frame: no line.
    t.log().Clear();
    GameObject& early = GameObject::Create("Early");
    early.AddComponent<SaplinStarterEx>();
    // The switch acts in Update, after the starter has renamed its object but before the end of
    // the frame, where the line would be logged.
    GameObject::Create("Switch").AddComponent<SwitchOff>().target = Ref<GameObject>(early);
    t.Step(2);
    EXPECT_EQ(early.Name(), "Saplin");
    EXPECT_FALSE(t.log().Has("[SaplinStarterEx]FB IsInitialized"));
}
