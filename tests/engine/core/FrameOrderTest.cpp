// Where routines and the engine systems run between the component hooks of one frame (steps 6
// to 12 of the frame order written in engine/core/Engine.h).
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

std::vector<std::string>* journal = nullptr;

void Note(const std::string& what) {
    if (journal) journal->push_back(what);
}

// A system that writes down its frame hooks while a test listens.
class OrderProbeSystem final : public EngineSystem {
public:
    void OnUpdate() override { Note("system OnUpdate"); }
    void OnLateUpdate() override { Note("system OnLateUpdate"); }
    void OnRender() override { Note("system OnRender"); }
    void OnPresent() override { Note("system OnPresent"); }
};
RF_ENGINE_SYSTEM(OrderProbeSystem);

class OrderProbe final : public Component {
public:
    bool updated = false;
    void Update() override {
        Note("Update");
        updated = true;
    }
    void LateUpdate() override { Note("LateUpdate"); }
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

TEST(FrameOrder, RoutinesAndSystemsRunWhereTheFrameOrderSays) {
    TestEngine t;
    GameObject& o = GameObject::Create("Probe");
    auto& probe = o.AddComponent<OrderProbe>();
    t.Step();  // Start has run; the next frame is an ordinary one
    std::vector<std::string> seen;
    journal = &seen;
    probe.updated = false;
    probe.StartRoutine(probe.NextFrames());
    probe.StartRoutine(probe.Seconds());
    probe.StartRoutine(probe.Condition());
    probe.StartRoutine(probe.EndOfFrames());
    EXPECT_TRUE(seen.empty()) << "every wait holds until its point of the frame";
    t.Step();
    journal = nullptr;
    ASSERT_EQ(seen.size(), 10u);
    // 6, then 7: routines waiting for the next frame, for seconds or for a condition resume.
    EXPECT_EQ(seen[0], "Update");
    std::vector<std::string> resumed(seen.begin() + 1, seen.begin() + 4);
    std::sort(resumed.begin(), resumed.end());
    EXPECT_EQ(resumed,
              (std::vector<std::string>{"routine after NextFrame", "routine after WaitForSeconds",
                                        "routine after WaitUntil"}));
    const std::vector<std::string> rest(seen.begin() + 4, seen.end());
    const std::vector<std::string> expected = {
        "system OnUpdate",           // 8
        "LateUpdate",                // 9
        "system OnLateUpdate",       //
        "system OnRender",           // 10
        "routine after EndOfFrame",  // 11
        "system OnPresent",          // 12
    };
    EXPECT_EQ(rest, expected);
}

}  // namespace
