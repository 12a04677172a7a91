/*
 * Checks actions that run once after a delay, hosted by a component or game object. Each test
 * starts a call with DelayInvoke::Run, advances the engine's clock and then looks at a counter or
 * flag, the returned call and the log. The call lives only as long as its owner, and the tests
 * cover what ends it early: a stop, the owner's destruction, or an owner that cannot host it at
 * all.
 */
#include <gtest/gtest.h>

#include "game/app/NoxaGame.h"
#include "game/common/DelayInvoke.h"
#include "support/TestEngine.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;

namespace {

// An empty component, there only to own calls.
class Host : public Component {};
RF_COMPONENT(Host) {}

Host& MakeHost(const char* name = "Host") {
    return GameObject::Create(name).AddComponent<Host>();
}

}  // namespace

TEST(DelayInvokeTest, RunsOnceAfterScaledSecondsAndStandsStillWhilePaused) {
    TestEngine t;
    auto& pauser = GameObject::Create("Pause").AddComponent<NoxaGame>();
    int runs = 0;
    auto call = DelayInvoke::Run(MakeHost(), 0.5f, [&] { ++runs; });
    EXPECT_FLOAT_EQ(call->Delay(), 0.5f);
    EXPECT_TRUE(call->RoutineHandle().Running());
    t.RunFor(0.4);
    EXPECT_EQ(runs, 0);
    pauser.PauseGame();
    t.RunFor(3);
    EXPECT_EQ(runs, 0);
    pauser.ResumeGame();
    // 0.4 s before the pause and 0.15 s after it pass the 0.5 s delay; the 3 s spent paused must
    // not count.
    t.RunFor(0.15);
    EXPECT_EQ(runs, 1);
    t.RunFor(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call->RoutineHandle().Running());
}

TEST(DelayInvokeTest, APersistentOwnerKeepsItsCallAcrossASceneLoad) {
    TestEngine t;
    t.LoadScene(R"({ "objects": [] })", "First", LoadSceneMode::Single);
    Host& host = MakeHost();
    // Loading "Second" in Single mode replaces "First", where the host was made, so without this
    // the host and its call would go with it. The delay then spans the load: 0.5 + 0.6 s is more
    // than 1 s.
    DontDestroyOnLoad(host.GetGameObject());
    int runs = 0;
    DelayInvoke::Run(host, 1.f, [&] { ++runs; });
    t.RunFor(0.5);
    t.LoadScene(R"({ "objects": [] })", "Second", LoadSceneMode::Single);
    t.RunFor(0.6);
    EXPECT_EQ(runs, 1);
}

TEST(DelayInvokeTest, TheCallEndsSilentlyWithItsOwnerOrAStop) {
    TestEngine t;
    int runs = 0;
    Host& doomed = MakeHost("Doomed");
    DelayInvoke::Run(doomed, 0.5f, [&] { ++runs; });
    auto stopped = DelayInvoke::Run(MakeHost(), 0.5f, [&] { ++runs; });
    // Adds 10 while the others add 1, so a total of exactly 10 means this one ran once and neither
    // of the other two ran.
    auto finished = DelayInvoke::Run(MakeHost(), 0.1f, [&] { runs += 10; });
    Destroy(&doomed.GetGameObject());
    t.RunFor(0.2);
    stopped->Stop();
    EXPECT_EQ(runs, 10);
    finished->Stop();  // after the action: changes nothing
    t.RunFor(1);
    EXPECT_EQ(runs, 10);
    EXPECT_EQ(t.log().Entries().size(), 0u);
}

TEST(DelayInvokeTest, AThrowingActionIsLoggedOnceAndOtherCallsStillRun) {
    TestEngine t;
    bool later = false;
    DelayInvoke::Run(MakeHost(), 0.1f, [] { throw std::runtime_error("no audio"); });
    // An empty action is accepted and logs no exception, which is why the count below is 1 and not
    // 2.
    DelayInvoke::Run(MakeHost(), 0.1f, nullptr);
    DelayInvoke::Run(MakeHost(), 0.2f, [&] { later = true; });
    t.RunFor(0.5);
    EXPECT_TRUE(later);
    EXPECT_EQ(t.log().CountLevel(LogLevel::Exception), 1);
    EXPECT_TRUE(t.log().Contains("no audio"));
}

TEST(DelayInvokeTest, AnOwnerThatCannotHostTheCallIsReported) {
    TestEngine t;
    struct Case {
        const char* label;
        // The owner is made by a function so that its state is fresh when Run is called: a
        // destroyed owner needs a Step after Destroy, while one being destroyed must reach Run in
        // the same frame.
        std::function<Ref<Component>()> owner;
        const char* warning;
    } cases[] = {
        {"inactive",
         [] {
             Host& h = MakeHost("Sleeper");
             h.GetGameObject().SetActive(false);
             return Ref<Component>(h);
         },
         "[DelayInvoke] 'Sleeper' is inactive: the delayed action will not run"},
        {"destroyed",
         [&t] {
             Host& h = MakeHost("Gone");
             Ref<Component> ref(h);
             Destroy(&h.GetGameObject());
             t.Step();
             return ref;
         },
         "[DelayInvoke] The owner is gone: the delayed action will not run"},
        {"being destroyed",
         [] {
             Host& h = MakeHost("Leaving");
             Destroy(&h.GetGameObject());
             return Ref<Component>(h);
         },
         "[DelayInvoke] 'Leaving' is being destroyed: the delayed action will not run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        t.log().Clear();
        int runs = 0;
        auto call = DelayInvoke::Run(c.owner(), 0.1f, [&] { ++runs; });
        t.RunFor(0.5);
        EXPECT_EQ(runs, 0);
        // Run returns a call object even when it refuses the owner, so a caller can still ask for
        // its handle, which is not running.
        EXPECT_FALSE(call->RoutineHandle().Running());
        EXPECT_TRUE(t.log().Has(c.warning));
    }
}

TEST(DelayInvokeTest, OnAnObjectTheCallUsesItsComponentOrAHostObjectThatGoesAfterwards) {
    TestEngine t;
    Host& host = MakeHost();
    // The object already has a component that can own the call, so no extra host object is needed.
    auto onComponent = DelayInvoke::Run(host.GetGameObject(), 0.1f, [] {});
    EXPECT_EQ(onComponent->Owner().Get(), &host);

    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "succeeds");
        GameObject& bare = GameObject::Create("Bare");
        bool ran = false;
        DelayInvoke::Run(bare, 0.1f, [&] {
            ran = true;
            if (throws) throw std::runtime_error("failed");
        });
        // "Bare" was given no component to own the call, so a separate host object carries it.
        // That object must go after the action whether it returns or throws, or each failed call
        // would leave one behind.
        EXPECT_TRUE(GameObject::Find(DelayInvoke::kHostObjectName));
        t.RunFor(0.3);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(GameObject::Find(DelayInvoke::kHostObjectName));
        Destroy(&bare);
    }
    // Only the throwing pass logs an exception, and it does so once.
    EXPECT_EQ(t.log().CountLevel(LogLevel::Exception), 1);
}
