/*
 * Starts coroutines on a component and steps the engine to see in which frame, and in which order,
 * each kind of wait resumes. Each routine appends to one shared list, so the order of its entries
 * is the order of execution.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;
    Routine Seconds() {
        steps.push_back("start");
        co_await WaitForSeconds(0.5);
        steps.push_back("after 0.5");
    }
    Routine Frames() {
        steps.push_back("f0");
        co_await NextFrame{};
        steps.push_back("f1");
        co_await EndOfFrame{};
        steps.push_back("eof");
    }
    Routine Inner() {
        steps.push_back("inner");
        co_await NextFrame{};
        steps.push_back("inner done");
    }
    Routine Outer() {
        steps.push_back("outer");
        // Awaiting a routine runs its first part at once, and the outer one goes on in the same
        // frame in which the inner one ends.
        co_await Inner();
        steps.push_back("outer done");
    }
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    bool flag = false;
    Routine Until() {
        // The lambda reads the member through this at each check, so setting the flag from outside
        // is enough.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag");
    }
    Routine Physics() {
        co_await NextFixedStep{};
        steps.push_back("fixed");
    }
};

}  // namespace

TEST(RoutineTest, FirstStepRunsInsideStartAndSecondsAreScaled) {
    TestEngine t;
    auto& r = GameObject::Create("R").AddComponent<Runner>();
    auto h = r.StartRoutine(r.Seconds());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(h.Running());
    Time::SetScale(0.f);
    t.RunFor(1.0);
    EXPECT_EQ(r.steps.size(), 1u);  // a time scale of 0 freezes scaled waits
    Time::SetScale(1.f);
    // 0.4 and then 0.2 seconds keep well clear of the 0.5 limit on both sides, so the length of a
    // frame does not matter.
    t.RunFor(0.4);
    EXPECT_EQ(r.steps.size(), 1u);
    t.RunFor(0.2);
    EXPECT_EQ(r.steps.back(), "after 0.5");
    EXPECT_FALSE(h.Running());
}

TEST(RoutineTest, FrameWaitsAndNestedRoutines) {
    TestEngine t;
    auto& r = GameObject::Create("R").AddComponent<Runner>();
    r.StartRoutine(r.Frames());
    r.StartRoutine(r.Outer());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"f0", "outer", "inner"}));
    // One step covers both waits of Frames(): it resumes after NextFrame, then reaches the end of
    // that same frame.
    t.Step();
    EXPECT_EQ(r.steps, (std::vector<std::string>{"f0", "outer", "inner", "f1", "inner done",
                                                 "outer done", "eof"}));
}

TEST(RoutineTest, ConditionsAndPhysicsSteps) {
    TestEngine t;
    auto& r = GameObject::Create("R").AddComponent<Runner>();
    r.StartRoutine(r.Until());
    r.StartRoutine(r.Physics());
    t.Step(3);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"fixed"}));
    r.flag = true;
    t.Step();
    EXPECT_EQ(r.steps.back(), "flag");
}

TEST(RoutineTest, StopAndOwnerLossEndRoutinesForGood) {
    TestEngine t;
    GameObject& o = GameObject::Create("R");
    auto& r = o.AddComponent<Runner>();
    auto h = r.StartRoutine(r.Forever());
    t.Step(2);
    // One tick ran inside StartRoutine and one in each of the two steps.
    EXPECT_EQ(r.steps.size(), 3u);
    h.Stop();
    h.Stop();  // no-op when finished
    t.Step(2);
    EXPECT_EQ(r.steps.size(), 3u);

    auto h2 = r.StartRoutine(r.Forever());
    o.SetActive(false);
    EXPECT_FALSE(h2.Running());
    o.SetActive(true);
    t.Step(2);
    // Only the tick from starting h2 was added, 3 + 1: switching the object on again does not
    // revive a routine.
    EXPECT_EQ(r.steps.size(), 4u);

    auto h3 = r.StartRoutine(r.Forever());
    Destroy(&o);
    t.Step(2);
    // r may no longer be used once its object is destroyed, so the checks go through the handle
    // and the engine's count.
    EXPECT_FALSE(h3.Running());
    EXPECT_EQ(t.engine().Routines().Count(), 0u);
}

TEST(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    TestEngine t;
    auto& r = GameObject::Create("R").AddComponent<Runner>();
    auto h = r.StartRoutine(r.Throws());
    t.Step(2);
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(t.log().Contains("routine failed"));
}
