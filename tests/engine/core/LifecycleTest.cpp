/*
 * Checks when components get their hooks, how destruction is put off, how messages by name are
 * delivered and how Event copes with changes to its list. HookRecorder writes object:hook lines
 * through the global journal, which the LifecycleTest fixture points at its own vector while a
 * test runs. A typical test makes a TestEngine, acts on objects, steps frames and compares the
 * recorded lines.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

// Null outside a LifecycleTest, in which case the hooks are dropped.
std::vector<std::string>* journal = nullptr;

// Records every hook it receives, prefixed with its object's name.
class HookRecorder : public Component {
public:
    void Note(const std::string& hook) {
        if (journal) journal->push_back(Name() + ":" + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    int pings = 0;
    void Ping() { ++pings; }
    void PingBy(int n) { pings += n; }
    std::string lastName;
    void Named(const std::string& name) { lastName = name; }
};
// The strings are the names SendMessage looks up; a method left out here is not found that way.
RF_COMPONENT(HookRecorder) {
    t.Method("Ping", &HookRecorder::Ping);
    t.Method("PingBy", &HookRecorder::PingBy);
    t.Method("Named", &HookRecorder::Named);
}

// Has no per-frame hooks at all.
class Idle : public Component {};
RF_COMPONENT(Idle) {}

// Throws from Update every frame.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};
RF_COMPONENT(Thrower) {}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &hooks; }
    // The engine is a local of the test body, so it is gone before this runs, and hooks fired
    // while it shuts down still find the vector alive.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> hooks;
};

}  // namespace

TEST_F(LifecycleTest, OneFrameRunsTheHooksInOrder) {
    TestEngine t;
    GameObject& a = GameObject::Create("A");
    a.AddComponent<HookRecorder>();
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    hooks.clear();
    // 1/60 s frames with a 0.02 s physics step: the first frame has no physics step, the second has
    // one.
    t.Step(2);
    // Start waits for the first frame and runs once. One frame builds up 0.0167 s, short of 0.02;
    // two make 0.0333 s, enough for one physics step, whose FixedUpdate comes before Update.
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Start", "A:Update", "A:LateUpdate",
                                               "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    TestEngine t;
    GameObject& a = GameObject::Create("A");
    a.SetActive(false);
    a.AddComponent<HookRecorder>();
    t.Step();
    EXPECT_TRUE(hooks.empty());
    a.SetActive(true);
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    a.SetActive(false);
    a.SetActive(true);
    // Awake belongs to the first activation; later changes repeat just OnDisable and OnEnable. No
    // frame is stepped in between, so SetActive runs these hooks itself and Start is still to
    // come.
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    TestEngine t;
    GameObject& a = GameObject::Create("A");
    auto& rec = a.AddComponent<HookRecorder>();
    GameObject& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&a.GetTransform());
    child.AddComponent<HookRecorder>();
    Ref<GameObject> ha(&a), hc(&child);
    Ref<HookRecorder> hr(&rec);
    Destroy(&a);
    EXPECT_TRUE(ha);  // still alive during this frame
    hooks.clear();
    t.Step();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_THROW((void)hr->pings, MissingReferenceError);
    // Start and Update of the frame ran before the destroy step.
    std::vector<std::string> tail(hooks.end() - 4, hooks.end());
    // The parent's hooks come before the child's, and each object is disabled before it is
    // destroyed.
    EXPECT_EQ(tail, (std::vector<std::string>{"A:OnDisable", "A:OnDestroy", "Child:OnDisable",
                                              "Child:OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsSeconds) {
    TestEngine t;
    GameObject& a = GameObject::Create("A");
    Ref<GameObject> h(&a);
    Destroy(&a, 0.5f);
    // 0.45 s, and then 0.55 s in total, leave three 1/60 s frames of room on either side of the
    // 0.5 s delay.
    t.RunFor(0.45);
    EXPECT_TRUE(h);
    t.RunFor(0.1);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksDoNotTick) {
    EXPECT_EQ(ClassOf<Idle>().tickMask, 0u);
    // HookRecorder overrides Awake, Start and the focus hook too, but they set no bit: the mask
    // covers the per-frame hooks.
    EXPECT_EQ(ClassOf<HookRecorder>().tickMask, TickFixedUpdate | TickUpdate | TickLateUpdate);
    EXPECT_EQ(ClassOf<Thrower>().tickMask, unsigned(TickUpdate));
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    TestEngine t;
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject::Create("Good").AddComponent<HookRecorder>();
    t.Step(2);
    // At least one exception for each of the two frames: a component that throws is not switched
    // off.
    EXPECT_GE(t.log().CountLevel(LogLevel::Exception), 2);
    EXPECT_TRUE(t.log().Contains("boom"));
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "Good:Update"), hooks.end());
}

TEST_F(LifecycleTest, MessagesByNameReachRegisteredOperationsOnly) {
    TestEngine t;
    GameObject& a = GameObject::Create("A");
    auto& r1 = a.AddComponent<HookRecorder>();
    auto& r2 = a.AddComponent<HookRecorder>();
    a.AddComponent<Idle>();
    EXPECT_EQ(a.SendMessage("Ping"), 2);
    EXPECT_EQ(a.SendMessage("PingBy", Value(5)), 2);
    EXPECT_EQ(a.SendMessage("NoSuchOperation"), 0);
    a.SendMessage("Named",
                  Value(std::string("a text long enough to live on the heap, not in place")));
    EXPECT_EQ(r1.lastName, "a text long enough to live on the heap, not in place");
    // 1 from Ping plus 5 from PingBy. SendMessage returns how many components took the call, so
    // Idle adds nothing to the 2.
    EXPECT_EQ(r1.pings, 6);
    EXPECT_EQ(r2.pings, 6);
}

TEST_F(LifecycleTest, FocusReachesActiveComponents) {
    TestEngine t;
    GameObject::Create("A").AddComponent<HookRecorder>();
    hooks.clear();
    // No frame is stepped: SetFocus delivers the hook before it returns.
    t.engine().SetFocus(false);
    t.engine().SetFocus(true);
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Blur", "A:Focus"}));
}

TEST(EventTest, ListenersRunInOrderAndMayChangeTheList) {
    Event<int> ev;
    std::vector<int> seen;
    int second = 0;
    ev.Add([&](int v) { seen.push_back(v * 1); });
    second = ev.Add([&](int v) {
        seen.push_back(v * 2);
        // second was filled in when Add returned, before Invoke, so the listener removes itself.
        // It reads its captures again on the next line, so Event must keep the callable alive
        // until the call ends.
        ev.Remove(second);
        ev.Add([&](int x) { seen.push_back(x * 3); });
    });
    ev.Invoke(1);
    // The listener added during the call waits for the next Invoke, by which time the removed one
    // is gone: 1, 2 now and 1, 3 then.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    seen.clear();
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}
