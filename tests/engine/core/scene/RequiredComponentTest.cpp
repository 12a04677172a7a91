#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/scene/FieldTraits.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

std::vector<std::string> awakes;

// A base that needs a Needed; a derived class inherits the need through its base.
class Needed : public Component {
public:
    int value = 1;
    void Awake() override { awakes.push_back("Needed"); }
};
class Needy : public Component {
public:
    void Awake() override {
        awakes.push_back(GetComponent<Needed>() ? "Needy sees Needed" : "Needy alone");
    }
};
class NeedyChild final : public Needy {};
// A chain: Outer needs Needy, which needs Needed.
class Outer final : public Component {};

RF_COMPONENT(Needed) {
    t.Field("value", &Needed::value);
}
RF_COMPONENT(Needy) {
    t.Requires<Needed>();
}
RF_COMPONENT(NeedyChild) {
    t.Base<Needy>();
}
RF_COMPONENT(Outer) {
    t.Requires<Needy>();
}

std::vector<std::string> ClassNames(const GameObject& o) {
    std::vector<std::string> names;
    for (const auto& c : o.Components()) names.push_back(c->ClassName());
    return names;
}

class RequiredComponent : public ::testing::Test {
protected:
    void SetUp() override { awakes.clear(); }
    test::TestEngine t;
};

// Adding by code, by name, through a base class or a chain adds what is missing, first, so the
// needing component's Awake already finds it; what is there is not added again.
TEST_F(RequiredComponent, AddingAComponentAddsWhatItNeedsFirst) {
    GameObject& a = GameObject::Create("A");
    a.AddComponent<Needy>();
    EXPECT_EQ(ClassNames(a), (std::vector<std::string>{"Transform", "Needed", "Needy"}));
    EXPECT_EQ(awakes, (std::vector<std::string>{"Needed", "Needy sees Needed"}));

    GameObject& b = GameObject::Create("B");
    b.AddComponent<Needed>().value = 7;
    b.AddComponent("NeedyChild");
    EXPECT_EQ(ClassNames(b), (std::vector<std::string>{"Transform", "Needed", "NeedyChild"}));
    EXPECT_EQ(b.GetComponent<Needed>()->value, 7);

    GameObject& c = GameObject::Create("C");
    c.AddComponent<Outer>();
    EXPECT_EQ(ClassNames(c), (std::vector<std::string>{"Transform", "Needed", "Needy", "Outer"}));
}

// Files list components in any order: the rule runs once the object is read, so a needed
// component listed after its user is not doubled, and one left out is added with its defaults.
// Copies carry exactly the components of their source.
TEST_F(RequiredComponent, SceneFilesAndCopiesGetEachNeededComponentOnce) {
    t.LoadScene(R"({"objects": [
      {"name": "Listed", "components": [{"type": "Needy"}, {"type": "Needed", "value": 3}]},
      {"name": "Omitted", "components": [{"type": "NeedyChild"}]}]})");
    GameObject* listed = GameObject::Find("Listed");
    GameObject* omitted = GameObject::Find("Omitted");
    ASSERT_TRUE(listed && omitted);
    EXPECT_EQ(ClassNames(*listed), (std::vector<std::string>{"Transform", "Needy", "Needed"}));
    EXPECT_EQ(listed->GetComponent<Needed>()->value, 3);
    EXPECT_EQ(ClassNames(*omitted),
              (std::vector<std::string>{"Transform", "NeedyChild", "Needed"}));
    GameObject& copy = Instantiate(*omitted);
    EXPECT_EQ(ClassNames(copy), ClassNames(*omitted));
}

}  // namespace
}  // namespace rf
