/*
 * Runs scene loading, copying, unloading and failure handling on the test asset folder, and path
 * checks on temporary folders. Two small components carry the evidence: LinkTarget counts its
 * awakes and hits, and LinkHolder has references, a list, an enum and an event for scene files to
 * fill. Scenes and objects are reached through static calls, so a test makes its own TestEngine
 * before it loads anything. The component registry outlives a single engine, so the test that adds
 * a clashing class must take it out again.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlatformSystem.h"
#include "engine/render/Material.h"
#include "engine/text/FontLibrary.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <filesystem>
#include <fstream>
#include <functional>

using namespace rf;
using rf::test::TestEngine;

namespace {

enum class Mode { Slow = 0, Fast = 1 };

// A plain record and not a component: Describe gives its fields the names that entries of a list
// in a scene file use, and a field left out keeps the value set here.
struct Item {
    std::string label;
    float weight = 1.f;
    static void Describe(RecordBuilder<Item>& r) {
        r.Field("label", &Item::label);
        r.Field("weight", &Item::weight);
    }
};

class LinkTarget : public Component {
public:
    int hits = 0;
    // Not registered as a field, unlike hits, so it changes only when Awake runs.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
    // Adds instead of setting, so a repeated or missing call shows in the total.
    void Hit(int n) { hits += n; }
};
RF_COMPONENT(LinkTarget) {
    t.Field("hits", &LinkTarget::hits);
    t.Method("Hit", &LinkTarget::Hit);
}

class LinkHolder : public Component {
public:
    Ref<GameObject> target;
    // Refers to a component and not to its object: the first test expects the LinkTarget of Pin
    // here, while target holds Pin itself.
    Ref<LinkTarget> pinned;
    // Same type as target, but filled with a template, which is told from a live object by
    // IsTemplate.
    Ref<GameObject> prefab;
    int count = 1;
    Mode mode = Mode::Slow;
    std::vector<Item> items;
    BoundEvent<> onFire;
};

}  // namespace

// The unnamed namespace closes for this line and opens again after it. The numbers repeat the
// values of Mode and have to change with them.
RF_ENUM_NAMES(Mode, {"Slow", 0}, {"Fast", 1});

namespace {
RF_COMPONENT(LinkHolder) {
    t.Field("target", &LinkHolder::target);
    t.Field("pinned", &LinkHolder::pinned);
    t.Field("prefab", &LinkHolder::prefab);
    t.Field("count", &LinkHolder::count);
    t.Field("mode", &LinkHolder::mode);
    t.Field("items", &LinkHolder::items);
    t.Field("onFire", &LinkHolder::onFire);
}

EngineConfig TestAssets() {
    EngineConfig c = TestEngine::DefaultConfig();
    // Joined by the compiler as adjacent string literals, so the build must define the macro as a
    // quoted text.
    c.assetDir = RINGFALL_TEST_DATA_DIR "/assets";
    return c;
}
}  // namespace

TEST(SceneTest, FileFieldsReferencesTemplatesAndBindingsLoad) {
    TestEngine t(TestAssets());
    // The load is complete when this returns, so the objects can be looked up at once, without a
    // Step.
    Scene& s = SceneManager::LoadSceneNow("First");
    EXPECT_EQ(s.Name(), "First");
    EXPECT_EQ(s.Settings()["note"], "first");
    GameObject* holder = GameObject::Find("Holder");
    ASSERT_TRUE(holder);
    auto* h = holder->GetComponent<LinkHolder>();
    ASSERT_TRUE(h);
    GameObject* pin = GameObject::Find("Pin");
    EXPECT_EQ(h->target.Get(), pin);
    EXPECT_EQ(h->pinned.Get(), pin->GetComponent<LinkTarget>());
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->mode, Mode::Fast);
    ASSERT_EQ(h->items.size(), 2u);
    EXPECT_EQ(h->items[1].label, "b");
    EXPECT_FLOAT_EQ(h->items[1].weight, 1.f);  // absent fields keep their defaults
    ASSERT_TRUE(h->prefab);
    EXPECT_TRUE(h->prefab->IsTemplate());
    EXPECT_EQ(h->prefab->GetComponent<LinkTarget>()->awakeCount, 0);  // templates never run hooks

    GameObject* placed = GameObject::Find("PlacedCrate");
    ASSERT_TRUE(placed);
    // Differs from the default of 0, so the number came with the load; the single awake sets a
    // placed instance apart from the template above.
    EXPECT_EQ(placed->GetComponent<LinkTarget>()->hits, 7);
    EXPECT_EQ(placed->GetComponent<LinkTarget>()->awakeCount, 1);
    // The reference inside the template points to the instance's own child.
    EXPECT_EQ(placed->GetComponent<LinkHolder>()->target.Get(),
              &placed->GetTransform().Find("Lid")->GetGameObject());

    // onFire passes no argument while Hit needs a number, so the number has to come from the
    // binding loaded with the scene.
    h->onFire.Invoke();
    EXPECT_EQ(pin->GetComponent<LinkTarget>()->hits, 2);
}

TEST(SceneTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    TestEngine t(TestAssets());
    SceneManager::LoadSceneNow("First");
    auto* h = GameObject::Find("Holder")->GetComponent<LinkHolder>();
    // glm::quat takes w first, so this is the identity rotation.
    GameObject& copy = Instantiate(*h->prefab, glm::vec3(0, -3, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.Name(), "Crate(Clone)");
    EXPECT_EQ(copy.GetComponent<LinkTarget>()->awakeCount, 1);
    EXPECT_EQ(copy.GetComponent<LinkHolder>()->target.Get(),
              &copy.GetTransform().Find("Lid")->GetGameObject());
    // Without rotation the lid's world height is the root's plus its own offset: -3 + 1 = -2. A
    // copy moved without its children would miss this.
    EXPECT_NEAR(copy.GetTransform().Find("Lid")->Position().y, -2.f, 1e-5f);

    // A copy of a live object keeps references that point outside the copied tree.
    GameObject& live = Instantiate(*GameObject::Find("Holder"));
    EXPECT_EQ(live.GetComponent<LinkHolder>()->target.Get(), GameObject::Find("Pin"));
    EXPECT_EQ(live.GetComponent<LinkHolder>()->items.size(), 2u);

    // An inactive source gives an inactive copy that is not created yet.
    GameObject* pin = GameObject::Find("Pin");
    pin->SetActive(false);
    // Copying keeps the inactive state, so Awake has not run on the copy and its awakeCount is
    // still the initial 0.
    GameObject& quiet = Instantiate(*pin);
    EXPECT_FALSE(quiet.ActiveSelf());
    EXPECT_EQ(quiet.GetComponent<LinkTarget>()->awakeCount, 0);
}

TEST(SceneTest, SingleAdditiveAndPersistentObjects) {
    TestEngine t(TestAssets());
    SceneManager::LoadSceneNow("First");
    GameObject& keeper = GameObject::Create("Keeper");
    // Moves the object into the persistent scene, which the Single load below does not clear.
    DontDestroyOnLoad(keeper);
    SceneManager::LoadSceneNow("Second", LoadSceneMode::Additive);
    // First and Second; the persistent scene that holds Keeper is not counted.
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_TRUE(GameObject::Find("Holder"));
    // A Ref turns false once its object is gone, so it can be tested after the load, where a plain
    // pointer would dangle.
    Ref<GameObject> holder(GameObject::Find("Holder"));
    // Single replaces both loaded scenes, the earlier copy of Second included, which leaves a
    // count of 1.
    SceneManager::LoadSceneNow("Second", LoadSceneMode::Single);
    EXPECT_FALSE(holder);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_TRUE(GameObject::Find("Keeper"));
    EXPECT_EQ(keeper.GetScene(), &SceneManager::PersistentScene());
    // Counts the scenes the asset folder lists, not the loaded ones: 4 here while one is loaded.
    // Indices start at 0, so index 1 is the second entry.
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 4);
    EXPECT_EQ(SceneManager::ScenePathByBuildIndex(1), "scenes/Second.scene.json");
}

TEST(SceneTest, UnloadingEverythingLeavesAnEmptyWorldThatStillRuns) {
    std::vector<std::string> loaded, unloaded;  // outlive the engine, whose end unloads too
    TestEngine t(TestAssets());
    SceneManager::SceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
    SceneManager::SceneUnloaded().Add([&](const std::string& n) { unloaded.push_back(n); });
    SceneManager::LoadSceneNow("First");
    DontDestroyOnLoad(GameObject::Create("Keeper"));
    ASSERT_TRUE(SceneManager::LoadScene("Second", LoadSceneMode::Additive));  // asked, not done
    ASSERT_TRUE(SceneManager::LoadSceneAsync("Second"));
    // Drops the loaded scene, the persistent object and the two requests still waiting.
    t.engine().UnloadEverything();
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    EXPECT_FALSE(GameObject::Find("Keeper"));
    // Steps a few frames so that a request that had survived would get its chance to load.
    t.Step(3);  // the loads asked before are gone with the world
    EXPECT_EQ(SceneManager::GetSceneByName("Second"), nullptr);
    EXPECT_FALSE(GameObject::Find("SecondRoot"));
    // One entry only: Second was never loaded, and the end of the persistent objects is not
    // reported as a scene.
    EXPECT_EQ(unloaded, std::vector<std::string>{"First"});
    // The listeners of loads and unloads stay, as the systems that keep per-scene state need.
    SceneManager::LoadSceneNow("Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(GameObject::Find("SecondRoot"));
}

TEST(SceneTest, AsyncLoadReportsProgressHoldsActivationAndCompletesAfterTheOldSceneIsGone) {
    TestEngine t(TestAssets());
    SceneManager::LoadSceneNow("First");
    Ref<GameObject> holder(GameObject::Find("Holder"));
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Holds the load before the switch: the old scene stays until this is set back to true.
    op->allowSceneActivation = false;
    bool oldGoneAtCompletion = false;
    int completions = 0;
    op->completed.Add([&](AsyncOperation&) {
        ++completions;
        // Read inside the callback, because a check after the steps could not tell whether the old
        // scene went before or after completion.
        oldGoneAtCompletion = !holder;
    });
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);
    t.Step(5);
    // A held load waits at 0.9 and is not done, even after five frames.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    t.Step(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(oldGoneAtCompletion);
    EXPECT_TRUE(GameObject::Find("SecondRoot"));
    // An unknown name gives a null operation instead of an exception, so a caller tests the result
    // before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
}

TEST(SceneTest, BadFilesNameTheFileAndKeyAndLeaveTheLoadedScenesAlone) {
    TestEngine t(TestAssets());
    SceneManager::LoadSceneNow("First");
    struct Case {
        const char* scene;
        const char* expected;
    } cases[] = {
        {"Broken", "Broken.scene.json: objects[0].components[0].cout: unknown field of LinkHolder"},
        {"Dangling",
         "Dangling.scene.json: objects[0].components[0].target: no object with id 'nobody'"},
    };
    for (auto& c : cases) {
        try {
            // Single would replace First, so finding Holder afterwards shows that a file that
            // fails to build leaves the old scene in place.
            SceneManager::LoadSceneNow(c.scene, LoadSceneMode::Single);
            ADD_FAILURE() << c.scene << " loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_TRUE(GameObject::Find("Holder")) << c.scene;
    }
    // An unknown component type and a text that is not JSON end in the same exception type, so one
    // catch covers both.
    EXPECT_THROW(
        SceneManager::LoadSceneFromText(
            "Inline", "{ \"objects\": [ { \"components\": [ { \"type\": \"Nope\" } ] } ] }"),
        SceneError);
    EXPECT_THROW(SceneManager::LoadSceneFromText("Inline", "{ not json"), SceneError);
}

TEST(SceneTest, ASceneOrTemplateThatFailsToLoadLaterEndsTheRunWithItsName) {
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* message;
    } cases[] = {
        {"a scene at the end of the frame",
         [] { SceneManager::LoadScene("Broken", LoadSceneMode::Additive); },
         "Scene 'Broken' failed to load: "},
        {"an asynchronous scene",
         [] { SceneManager::LoadSceneAsync("Dangling", LoadSceneMode::Additive); },
         "Scene 'Dangling' failed to load: "},
        {"a template", [] { Assets::Load<Template>("templates/Cracked"); },
         "Template 'templates/Cracked' failed to load: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, because a failure stays with its run and would carry over to
        // the next case.
        TestEngine t(TestAssets());
        // Installed before the load, so that the alert raised by the failure lands in this list.
        RecordingAlerts& alerts = PlatformSystem::Get().UseRecorders().alerts;
        SceneManager::LoadSceneNow("First");
        // None of the three throws here; the failure is read from the engine after the steps.
        c.load();
        t.Step(3);
        EXPECT_TRUE(t.engine().QuitRequested());
        EXPECT_EQ(t.engine().ExitStatus(), 1);
        // A search from the end limited to position 0 matches only a prefix: the message must
        // begin with the kind and name, and the cause may follow.
        EXPECT_EQ(t.engine().Failure().rfind(c.message, 0), 0u) << t.engine().Failure();
        ASSERT_EQ(alerts.Shown().size(), 1u);
        EXPECT_EQ(alerts.Shown()[0].message, t.engine().Failure());
        t.engine().Quit(0);
        EXPECT_EQ(t.engine().ExitStatus(), 1) << "a failed run keeps its status";
    }
}

TEST(SceneTest, ResourcesLoadByPathWithoutExtension) {
    TestEngine t(TestAssets());
    auto note = Resources::Load<TextAsset>("Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "hello\n");
    EXPECT_FALSE(Resources::Load<TextAsset>("Missing"));
    EXPECT_FALSE(Resources::Load<TextAsset>("../scenes.txt"));
    // The template exists, as the Assets call below shows, so the null comes from the path that
    // leaves the resource folder and not from a missing file.
    EXPECT_TRUE(Resources::Load<Template>("../templates/Crate") == nullptr);
    EXPECT_TRUE(Assets::Load<Template>("templates/Crate"));
}

// Two classes under one component name: the engine does not start, and says which two.
TEST(SceneTest, ASecondClassUnderATakenComponentNameStopsTheStart) {
    EXPECT_EQ(ComponentRegistry::Clashes(), "") << "the build registers each name once";
    const ComponentClass* transform = ComponentRegistry::Find("Transform");
    ASSERT_TRUE(transform);
    // Only the name and the type matter for a clash; TestEngine serves as a second type that is
    // not the real Transform.
    ComponentClass impostor;
    impostor.name = "Transform";
    impostor.type = &typeid(TestEngine);
    ComponentRegistry::Add(impostor);
    EXPECT_EQ(ComponentRegistry::Find("Transform"), transform) << "the first keeps the name";
    try {
        // Adding the class did not throw; the clash surfaces when an engine starts, as a
        // runtime_error naming both types.
        TestEngine t;
        ADD_FAILURE() << "the engine started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("component name 'Transform' is taken by rf::Transform "
                                             "and asked for again by rf::test::TestEngine"),
                  std::string::npos)
            << e.what();
    }
    // The registry is shared by the whole process: left in place, the clash would stop the engine
    // below and those of later tests.
    ComponentRegistry::Remove(impostor);
    EXPECT_EQ(ComponentRegistry::Clashes(), "");
    EXPECT_EQ(ComponentRegistry::Find("Transform"), transform);
    TestEngine started;
}

// One rule for asset paths, whoever asks: a path that climbs out of the asset folder, an absolute
// one and one through a link that leads out are refused by the asset store, the file lookup, the
// texture lookup of material files, the scene list and the fonts, though each file exists.
TEST(AssetGuardTest, EveryCallerRefusesAPathOutOfTheAssetFolder) {
    test::TempFolder root, outside;
    const std::filesystem::path away = outside.Path();
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    };
    write(away / "secret.txt", "secret");
    write(away / "Away.scene.json", R"({"objects": []})");
    write(away / "Linked.scene.json", R"({"objects": []})");
    std::filesystem::copy_file(std::string(kSystemFontFolder) + "/DejaVuSansMono.ttf",
                               away / "Face.ttf");
    // A link inside the asset folder whose target lies outside: the path has no "..", so looking
    // at its text alone would not reveal where it leads.
    std::filesystem::create_directory_symlink(away, root.Path() / "link");
    // Leads from the root to the other folder only because both temporary folders have the same
    // parent.
    const std::string climb = "../" + away.filename().string();
    // One entry climbs out and the other goes through the link, so both scenes are known by name
    // and the refusal comes at load time.
    write(root.Path() / "scenes.txt", climb + "/Away.scene.json\nlink/Linked.scene.json\n");

    EngineConfig config = TestEngine::DefaultConfig();
    config.assetDir = root.Path().string();
    TestEngine t(config);
    // The three ways out: climbing, through the link, and by absolute path.
    for (const std::string& folder : {climb, std::string("link"), away.string()}) {
        SCOPED_TRACE(folder);
        const std::string secret = folder + "/secret";
        EXPECT_FALSE(Assets::Load<TextAsset>(secret));
        EXPECT_FALSE(Assets::FindFile(secret, {".txt"}));
        // The resolver is given the full file name, while the two calls above get the extension
        // separately or not at all.
        const auto texture = FileTextureResolver(root.Path().string())(secret + ".txt");
        EXPECT_FALSE(texture);
        EXPECT_NE(texture.Error().find("stay inside the asset folder"), std::string::npos)
            << texture.Error();
    }
    for (const char* scene : {"Away", "Linked"}) {
        try {
            SceneManager::LoadSceneNow(scene);
            ADD_FAILURE() << scene << " loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("Asset folder: refused"), std::string::npos)
                << e.what();
        }
    }
    FontLibrary fonts;
    for (const std::string& face : {climb + "/Face.ttf", std::string("link/Face.ttf")}) {
        // A new capture for each face, so the line found belongs to this request.
        LogCapture log;
        fonts.Get(face, 20, false, 0);
        EXPECT_TRUE(log.Contains("Font " + face + " not found")) << face;
    }
    // The refusal is also logged with the name as it was asked for, here from the link pass of the
    // loop above.
    EXPECT_TRUE(t.log().Contains("Asset folder: refused file name \"link/secret\""));
}
