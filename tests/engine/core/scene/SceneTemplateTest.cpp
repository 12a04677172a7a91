// Scenes made from a scene template with changes by object name, texts written as lines, ids
// with a path below them, and the tree text that compares what two files build.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/scene/FieldTraits.h"
#include "engine/core/scene/SceneDump.h"
#include "engine/core/scene/SceneLoader.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

// Holds a text, a vector and a reference, so that a change to one of these kinds can be seen in
// the dumped tree.
class Spot : public Component {
public:
    std::string text;
    glm::vec3 step{0.f};
    Ref<Transform> aim;
};
RF_COMPONENT(Spot) {
    t.Field("text", &Spot::text);
    t.Field("step", &Spot::step);
    t.Field("aim", &Spot::aim);
}

// The template: a marker, a lamp with a spot, a crate instance and an empty last object.
constexpr const char* kBase = R"({ "settings": {"a": 1, "b": 2}, "objects": [
  {"name": "Marker"},
  {"name": "Lamp", "position": [0, 1, 0],
   "components": [{"type": "Spot", "text": "base", "step": [0, -4, 0]}],
   "children": [{"name": "Bulb"}]},
  {"template": "templates/Box", "name": "Box"},
  {"name": "Last"} ] })";

// Lid gives the tests something below an instance of this template to point at, as "box/Lid" does.
constexpr const char* kBox = R"({ "objects": [
  {"name": "Box", "components": [{"type": "Spot", "text": "box"}],
   "children": [{"name": "Lid", "position": [0, 2, 0]}]} ] })";

class SceneTemplateTest : public ::testing::Test {
protected:
    // The files come first, then the engine that is pointed at their folder. The scene list names
    // scenes that have no file yet; a test that loads one writes it itself, as the one for Made
    // does.
    void SetUp() override {
        Write("templates/Base.scene.json", kBase);
        Write("templates/Box.template.json", kBox);
        Write("scenes.txt", "scenes/Made.scene.json\nscenes/Inline.scene.json\n");
        EngineConfig c = TestEngine::DefaultConfig();
        c.assetDir = folder_.Path().string();
        engine_ = std::make_unique<TestEngine>(c);
    }
    void Write(const std::string& rel, const std::string& text) {
        // An ofstream does not create folders and would fail without a word, so the parents are
        // made first. The unnamed stream closes at the end of its statement, so the text is in the
        // file when Write returns.
        std::filesystem::create_directories((folder_.Path() / rel).parent_path());
        std::ofstream(folder_.Path() / rel) << text;
    }
    // The tree text and settings a scene file builds.
    std::string Tree(const std::string& text, Json* settings = nullptr) {
        LoadContext ctx("Test.scene.json");
        Json s;
        // A bad file throws SceneError from here straight to the caller, which the test of bad
        // changes relies on. The roots stay owned by this local list while the dump reads borrowed
        // pointers, so the dump is taken before the function returns.
        auto roots = SceneLoader::BuildSceneFile(Json::parse(text), ctx, s);
        if (settings) *settings = s;
        std::vector<const GameObject*> list;
        for (auto& r : roots) list.push_back(r.get());
        return DumpTrees(list);
    }
    // Members are destroyed in reverse order, so the engine ends before the folder object that
    // holds its assets.
    rf::test::TempFolder folder_;
    std::unique_ptr<TestEngine> engine_;
};

TEST_F(SceneTemplateTest, ChangesByNameBuildWhatTheFileWrittenOutBuilds) {
    Json settings;
    // Each change has its trace in the result: null drops Marker, Lamp's position goes from [0, 1,
    // 0] to [0, 5, 0], Shade is appended after Bulb, the two text lines join as "1,2\n3,4", and
    // Lamp's step, not mentioned, stays [0, -4, 0]. Last gains its first component, and Extra
    // follows the template's own roots.
    const std::string made = Tree(R"({ "template": "templates/Base",
      "settings": {"b": 3},
      "set": {
        "Marker": null,
        "Lamp": {"id": "lamp", "position": [0, 5, 0], "children": [{"name": "Shade"}],
                 "set": {"Spot": {"text": ["1,2", "3,4"], "aim": "lamp/Bulb"}}},
        "Box": {"id": "box", "set": {"Spot": {"step": [1, 0, 0], "aim": "box/Lid"}}},
        "Last": {"components": [{"type": "Spot", "text": "own"}]} },
      "objects": [{"name": "Extra"}] })",
                                  &settings);
    // The same scene written out by hand.
    const std::string written = Tree(R"({ "objects": [
      {"name": "Lamp", "id": "lamp", "position": [0, 5, 0],
       "components": [{"type": "Spot", "text": "1,2\n3,4", "step": [0, -4, 0], "aim": "bulb"}],
       "children": [{"name": "Bulb", "id": "bulb"}, {"name": "Shade"}]},
      {"template": "templates/Box", "name": "Box", "id": "box",
       "set": {"Spot": {"step": [1, 0, 0], "aim": "box/Lid"}}},
      {"name": "Last", "components": [{"type": "Spot", "text": "own"}]},
      {"name": "Extra"} ] })");
    // The made scene reaches Bulb by the path "lamp/Bulb", the written one by an id of its own;
    // equal dumps show that both references end at the same object.
    EXPECT_EQ(made, written);
    // Settings merge key by key: a keeps the template's 1, while b goes from 2 to 3.
    EXPECT_EQ(settings, Json::parse(R"({"a": 1, "b": 3})"));
    // A changed value shows in the text.
    EXPECT_NE(
        Tree(
            R"({"template": "templates/Base", "set": {"Lamp": {"set": {"Spot": {"text": "x"}}}}})"),
        Tree(R"({"template": "templates/Base"})"));
}

TEST_F(SceneTemplateTest, AMapMadeFromTheTemplateLoadsByName) {
    Write(
        "scenes/Made.scene.json",
        R"({"template": "templates/Base", "set": {"Marker": null}, "objects": [{"name": "Extra"}]})");
    Scene& scene = SceneManager::LoadSceneNow("Made");
    // The template has four roots; one is removed and one is added: 4 - 1 + 1 = 4. With Marker
    // gone, Lamp moves up to index 0 and Extra takes the last place, 3.
    ASSERT_EQ(scene.RootCount(), 4);
    EXPECT_EQ(scene.Roots()[0]->Name(), "Lamp");
    EXPECT_EQ(scene.Roots()[3]->Name(), "Extra");
    EXPECT_EQ(scene.Settings()["b"], 2);
}

TEST_F(SceneTemplateTest, ABadChangeNamesTheFileAndTheKey) {
    // A scene template that is itself made from a template, for the second case below.
    Write("templates/Nested.scene.json", R"({"template": "templates/Base"})");
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"template": "templates/None"})", "template: no scene template 'templates/None'"},
        {R"({"template": "templates/Nested"})", "has no template of its own"},
        {R"({"template": "templates/Base", "set": {"Nobody": {}}})",
         "set.Nobody: the scene template has no root object of that name"},
        {R"({"template": "templates/Base", "set": {"Lamp": {"set": {"Light": {}}}}})",
         "set.Lamp.set.Light: the object has no such component"},
        {R"({"template": "templates/Base", "set": {"Lamp": {"template": "x"}}})",
         "set.Lamp.template: unknown key"},
        {R"({"set": {"Lamp": {}}})", "set: changes need a scene template"},
        {R"({"objects": [{"components": [{"type": "Spot", "text": ["a", 1]}]}]})",
         "text[1]: expected a line of text"},
        {R"({"objects": [{"id": "a"}, {"components": [{"type": "Spot", "aim": "a/Nope"}]}]})",
         "no object with id 'a/Nope'"},
    };
    // Each text must fail with a SceneError that contains its fragment; the search allows more
    // text around it. Loading without an error is reported as a failure, since otherwise the catch
    // block would be skipped and the case would pass unchecked.
    for (const auto& c : cases) {
        try {
            Tree(c.text);
            ADD_FAILURE() << c.text << " loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.text << "\n"
                                                                              << e.what();
        }
    }
}

TEST_F(SceneTemplateTest, ACopyKeepsItsSourcesRotationExactly) {
    GameObject& source = GameObject::Create("Tilted");
    source.GetTransform().SetLocalEulerAngles({50, 0, 0});
    GameObject& copy = Instantiate(source);
    // Compared without a tolerance: a copy that went through Euler angles and back could differ in
    // the last bits, so the stored rotation itself has to carry over.
    EXPECT_EQ(copy.GetTransform().LocalRotation(), source.GetTransform().LocalRotation());
}

}  // namespace
