/*
 * Shows that a child moving to the top level during its own Awake does not make the engine pass
 * over its siblings while a loaded scene is activated; the components record their Awake calls in
 * one shared log that the test compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "support/TestEngine.h"

namespace rf {

namespace {
std::vector<std::string>& AwakeLog() {
    static std::vector<std::string> log;
    return log;
}
}  // namespace

// Moves its object to the top level as soon as it is created.
class LeaveParentOnAwake : public Component {
public:
    void Awake() override {
        AwakeLog().push_back(Name());
        GetTransform().SetParent(nullptr, true);
    }
};
RF_COMPONENT(LeaveParentOnAwake) {}

class NoteAwake : public Component {
public:
    void Awake() override { AwakeLog().push_back(Name()); }
};
RF_COMPONENT(NoteAwake) {}

namespace {

// In a plain index loop over P's children, A leaving would shift B to index 0 while the loop goes
// on to 1, which is now C; B would miss Awake, and D too once C has left.
TEST(ReparentOnActivate, ChildLeavingItsParentInItsCreationSkipsNoSibling) {
    test::TestEngine t;
    // The log is a static that outlives a test, so it has to start empty here.
    AwakeLog().clear();
    t.LoadScene(R"({"objects": [{"name": "P", "children": [
        {"name": "A", "components": [{"type": "LeaveParentOnAwake"}]},
        {"name": "B", "components": [{"type": "NoteAwake"}]},
        {"name": "C", "components": [{"type": "LeaveParentOnAwake"}]},
        {"name": "D", "components": [{"type": "NoteAwake"}]}]}]})");
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"A", "B", "C", "D"}));
    for (const char* name : {"A", "B", "C", "D"}) {
        GameObject* o = GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(o->ActiveInHierarchy()) << name;
    }
    EXPECT_EQ(GameObject::Find("A")->Parent(), nullptr);
    EXPECT_EQ(GameObject::Find("B")->Parent(), GameObject::Find("P"));
}

}  // namespace
}  // namespace rf
