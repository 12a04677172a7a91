/*
 * Checks small scene helpers: markers that remove or switch off their objects, a list that
 * activates objects, a hub that allows one copy, and paths through the object tree. Most tests
 * build objects or load a scene and then step a frame, because destruction and the path viewer's
 * update take effect with a step.
 */
#include <gtest/gtest.h>

#include "game/app/SceneScaffolding.h"
#include "game/common/TransformPath.h"
#include "support/TestEngine.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;

TEST(ScaffoldingTest, EditorOnlyMarkersGoOrSleepOnCreation) {
    TestEngine t;
    t.LoadScene(R"({ "objects": [
        { "name": "Gone", "components": [ { "type": "DestroyOnAwake" } ],
          "children": [ { "name": "GoneChild" } ] },
        { "name": "Tryout", "components": [ { "type": "TestSceneWithoutEntry" } ] },
        { "name": "EditorGone", "components": [ { "type": "ActivateForEditor" } ] },
        { "name": "EditorAsleep", "components": [
            { "type": "ActivateForEditor", "destroyGameObject": false } ],
          "children": [ { "name": "AsleepChild" } ] },
        { "name": "Tools", "components": [
            { "type": "EditorResetPlayerPrefs", "controlKeyAndKey": 8 },
            { "type": "EditorScreenshot", "saveAs": "PNG" } ] } ] })");
    t.Step();
    for (const char* name : {"Gone", "GoneChild", "Tryout", "EditorGone"})
        EXPECT_FALSE(GameObject::Find(name)) << name;
    // TestScene is the name a scene gets when LoadScene is given none.
    Scene& scene = *SceneManager::GetSceneByName("TestScene");
    GameObject* asleep = nullptr;
    // The scene's roots include inactive objects, so the sleeping one can be reached here.
    for (auto& root : scene.Roots())
        if (root->Name() == "EditorAsleep") asleep = root.get();
    ASSERT_TRUE(asleep);
    EXPECT_FALSE(asleep->ActiveSelf());
    // The child is inactive through its parent, which is what switching off the root is meant to
    // achieve.
    EXPECT_FALSE(asleep->GetTransform().Find("AsleepChild")->GetGameObject().ActiveInHierarchy());
    // The editing tools remove only themselves.
    GameObject* tools = GameObject::Find("Tools");
    ASSERT_TRUE(tools);
    EXPECT_FALSE(tools->GetComponent<EditorResetPlayerPrefs>());
    EXPECT_FALSE(tools->GetComponent<EditorScreenshot>());
}

TEST(ScaffoldingTest, AutoActiveOnAwakeSkipsDeadEntriesAndActivatesTheRest) {
    TestEngine t;
    GameObject& first = GameObject::Create("First");
    GameObject& already = GameObject::Create("Already");
    GameObject& gone = GameObject::Create("Gone");
    GameObject& last = GameObject::Create("Last");
    first.SetActive(false);
    last.SetActive(false);
    // The Ref is taken while the object lives, so that after the step it is a dead reference,
    // unlike the empty one further down the list.
    Ref<GameObject> goneRef(gone);
    Destroy(&gone);
    t.Step();

    GameObject& holder = GameObject::Create("Holder");
    // The holder is inactive while the component is added, which delays its Awake until the list
    // is filled; switching it on below runs it.
    holder.SetActive(false);
    auto& activator = holder.AddComponent<AutoActiveOnAwake>();
    activator.gameObjects = {Ref<GameObject>(first), Ref<GameObject>(already), goneRef,
                             Ref<GameObject>(), Ref<GameObject>(last)};
    holder.SetActive(true);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(already.ActiveSelf());
    EXPECT_TRUE(last.ActiveSelf());
    // Entries count from 0: entry 2 is the destroyed object and entry 3 the empty reference, one
    // warning for each. The object after them is still activated.
    EXPECT_EQ(t.log().CountLevel(LogLevel::Warning), 2);
    EXPECT_TRUE(t.log().Has("[AutoActiveOnAwake] 'Holder': entry 2 holds no object; skipped"));
}

TEST(ScaffoldingTest, SingletonHubKeepsTheFirstCopyUntilItGoes) {
    TestEngine t;
    const char* hubScene = R"({ "objects": [ { "name": "Hub",
        "components": [ { "type": "SingletonHub" } ], "children": [ { "name": "Shared" } ] } ] })";
    t.LoadScene(hubScene, "A");
    SingletonHub* first = SingletonHub::Instance();
    ASSERT_TRUE(first);
    Scene& b = t.LoadScene(hubScene, "B");
    t.Step();
    EXPECT_EQ(b.RootCount(), 0) << "the later copy went with its children";
    EXPECT_EQ(SingletonHub::Instance(), first);
    // The hub stays in the scene it was loaded with, so it would go when that scene is unloaded.
    EXPECT_NE(first->GetGameObject().GetScene(), &SceneManager::PersistentScene());

    // Once the first hub is destroyed the instance is null again, and the next copy loaded takes
    // its place.
    Destroy(&first->GetGameObject());
    t.Step();
    EXPECT_EQ(SingletonHub::Instance(), nullptr);
    t.LoadScene(hubScene, "C");
    EXPECT_TRUE(SingletonHub::Instance());
}

TEST(ScaffoldingTest, PathsLeaveOutTheTopmostAncestor) {
    TestEngine t;
    GameObject& r = GameObject::Create("R");
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C");
    a.GetTransform().SetParent(&r.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform());
    c.GetTransform().SetParent(&b.GetTransform());
    struct Case {
        GameObject* object;
        // An object with no parent gives its own name. Below that the root is left out: C under B,
        // A and R gives "A/B/C", not "R/A/B/C".
        const char* path;
    } cases[] = {{&r, "R"}, {&a, "A"}, {&b, "A/B"}, {&c, "A/B/C"}};
    for (const Case& k : cases) EXPECT_EQ(TransformPath::GetPath(k.object->GetTransform()), k.path);

    auto& viewer = c.AddComponent<FullPathViewerForEditor>();
    t.Step();
    EXPECT_EQ(viewer.fullPath, "A/B/C");
    c.GetTransform().SetParent(&r.GetTransform());
    // Moving the object does not refresh the viewer at once; the old path stays until the next
    // frame, when C directly under R becomes "C".
    EXPECT_EQ(viewer.fullPath, "A/B/C");
    t.Step();
    EXPECT_EQ(viewer.fullPath, "C");
}
