/*
 * Drives AnimationSceneLoader and the scene buttons through a headless engine that boots into
 * small scenes written as JSON. Each test fills an AssetFolder first, builds the TestEngine from
 * its Config, boots it, and then advances frame by frame, because requests take effect only as
 * frames run. What happened is read back from the loader's events, the captured log and the scenes
 * that SceneManager reports as loaded.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/ui/Button.h"
#include "game/app/AnimationSceneLoader.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;
using ringfall::test::AssetFolder;

namespace {

// The fragment starts with a comma because MenuScene pastes it straight after the components array
// of the Loader object. An empty string in its place leaves the object with no children and the
// JSON still well formed.
const char* kIndicator =
    R"(, "children": [ { "name": "Indicator", "components": [ { "type": "UiImage" } ] } ])";

// The wait is printed by std::to_string, so MenuScene(2) writes 2.000000, which JSON reads as a
// plain number.
std::string MenuScene(float openSceneAfterDone, const char* indicator = kIndicator) {
    return R"({ "objects": [ { "name": "Loader", "components": [ { "type": "AnimationSceneLoader",
                "openSceneAfterDone": )" +
           std::to_string(openSceneAfterDone) + " } ]" + indicator + " } ] }";
}

const char* kTarget = R"({ "objects": [ { "name": "TargetMarker" } ] })";

bool Loaded(const char* scene) {
    return SceneManager::GetSceneByName(scene) != nullptr;
}

// Notes progress values and finished scene names in the order they are raised. Both handlers
// capture this, so a recorder must stay where it is for as long as the loader can raise events.
struct Recorder {
    std::vector<float> loading;
    std::vector<std::string> loaded;
    void Attach(AnimationSceneLoader& loader) {
        loader.onSceneLoading.Add(
            [this](AnimationSceneLoader&, const std::string&, float p) { loading.push_back(p); });
        loader.onSceneLoaded.Add(
            [this](AnimationSceneLoader&, const std::string& s) { loaded.push_back(s); });
    }
};

float IndicatorZ(AnimationSceneLoader& loader) {
    return loader.Indicator()->GetTransform().LocalEulerAngles().z;
}

}  // namespace

TEST(AnimationSceneLoaderTest, ActivatesInTheFirstReadyFrameWithoutAProgressEventThere) {
    AssetFolder assets;
    assets.Scenes({{"Menu", MenuScene(0)}, {"Target", kTarget}});
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    auto* loader = FindObjectOfType<AnimationSceneLoader>(true);
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->Enabled());
    EXPECT_FALSE(loader->Indicator()->GetGameObject().ActiveSelf());
    Recorder events;
    events.Attach(*loader);

    // The request itself switches on the loader and its indicator, before a frame has run. The
    // load then needs two frames: the first reports progress 0, the second finds it ready and,
    // with a wait of 0, opens the scene at once.
    loader->StartLoadScene("Target");
    EXPECT_TRUE(loader->Enabled());
    EXPECT_TRUE(loader->Indicator()->GetGameObject().ActiveSelf());
    t.Step();
    EXPECT_EQ(events.loading, (std::vector<float>{0.f}));
    // One frame turns the indicator ten degrees backwards, and an angle of -10 reads as 350.
    EXPECT_NEAR(IndicatorZ(*loader), 350.f, 1e-3f);
    t.Step();
    EXPECT_EQ(events.loading.size(), 1u) << "no progress event in the frame that activates";
    EXPECT_EQ(events.loaded, (std::vector<std::string>{"Target"}));
    EXPECT_TRUE(Loaded("Target"));
    // The target replaces the menu, so the loader that asked for it goes with its scene.
    EXPECT_FALSE(Loaded("Menu"));
}

// The wait of 2 s starts when the load is ready and runs on scaled time, while the indicator turns
// on unscaled time. Pausing the game therefore has to hold back the scene without freezing the
// picture.
TEST(AnimationSceneLoaderTest, AnExtraWaitCountsGameTimeWhileTheIndicatorSpins) {
    AssetFolder assets;
    assets.Scenes({{"Menu", MenuScene(2)}, {"Target", kTarget}});
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    Ref<AnimationSceneLoader> loader(FindObjectOfType<AnimationSceneLoader>(true));
    Recorder events;
    events.Attach(*loader);
    loader->StartLoadScene("Target");
    t.Step(2);
    ASSERT_TRUE(loader->ReadyTime() > 0.f);

    Time::SetScale(0.f);
    const float ready = loader->ReadyTime();
    const float z = IndicatorZ(*loader);
    // Three seconds is longer than the whole wait of 2 s, so a wait counted in real time would
    // open the scene here.
    t.RunFor(3);
    EXPECT_FLOAT_EQ(loader->ReadyTime(), ready);
    EXPECT_NE(IndicatorZ(*loader), z);
    EXPECT_TRUE(events.loaded.empty());
    // The scale is put back before the wait is measured further, since at 0 ReadyTime would never
    // move on.
    Time::SetScale(1.f);

    // Two frames have added at most a few hundredths of a second to ReadyTime, so 1.8 s more still
    // leaves it short of 2.
    t.RunFor(1.8);
    EXPECT_TRUE(events.loaded.empty());
    EXPECT_TRUE(t.RunUntil([&] { return Loaded("Target"); }, 20));
    EXPECT_EQ(events.loaded.size(), 1u);
    EXPECT_EQ(events.loading.size(), 1u) << "no progress events once ready";
}

TEST(AnimationSceneLoaderTest, RefusedRequestsLeaveTheLoaderAsItWas) {
    AssetFolder assets;
    assets.Scenes({{"Menu", MenuScene(0)}, {"Target", kTarget}, {"Other", kTarget}});
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    Ref<AnimationSceneLoader> loader(FindObjectOfType<AnimationSceneLoader>(true));

    // A scene that cannot be loaded is turned down before anything is switched on, so there is no
    // operation, no visible indicator and no enabled loader to clean up afterwards.
    loader->StartLoadScene("Nowhere");
    EXPECT_TRUE(t.log().Has("[AnimationSceneLoader] Scene 'Nowhere' cannot be loaded"));
    EXPECT_FALSE(loader->Enabled());
    EXPECT_FALSE(loader->LoadOperation());
    GameObject& indicator = loader->Indicator()->GetGameObject();
    EXPECT_FALSE(indicator.ActiveSelf());

    // Enabled by something else while idle: the next step hides the indicator and idles again.
    indicator.SetActive(true);
    loader->SetEnabled(true);
    t.Step();
    EXPECT_FALSE(loader->Enabled());
    EXPECT_FALSE(indicator.ActiveSelf());

    // The second request arrives while the first is in flight. It is refused outright and not
    // queued; the three extra steps after Target opens would give a queued load time to show
    // itself.
    loader->StartLoadScene("Target");
    loader->StartLoadScene("Other");
    EXPECT_TRUE(t.log().Has("[AnimationSceneLoader] Still loading 'Target': 'Other' is refused"));
    ASSERT_TRUE(t.RunUntil([] { return Loaded("Target"); }, 10));
    t.Step(3);
    EXPECT_FALSE(Loaded("Other"));
}

// Both ways of lacking the image are covered: no child at all, and a child with the right name but
// no UiImage. Each must be reported at boot and again when a load is asked for.
TEST(AnimationSceneLoaderTest, WithoutAnIndicatorImageTheLoaderCannotBeUsed) {
    for (const char* indicator : {"", R"(, "children": [ { "name": "Indicator" } ])"}) {
        // The first character is the terminator only for the empty string, so this picks the label
        // for the trace.
        SCOPED_TRACE(*indicator ? "a child without an image" : "no child");
        AssetFolder assets;
        assets.Scenes({{"Menu", MenuScene(0, indicator)}, {"Target", kTarget}});
        TestEngine t(assets.Config());
        ASSERT_TRUE(t.engine().Boot());
        EXPECT_TRUE(
            t.log().Has("[AnimationSceneLoader] 'Loader' has no child 'Indicator' with an "
                        "image; the loader cannot be used"));
        auto* loader = FindObjectOfType<AnimationSceneLoader>(true);
        loader->StartLoadScene("Target");
        EXPECT_TRUE(t.log().Has(
            "[AnimationSceneLoader] 'Loader' has no 'Indicator': 'Target' is not loaded"));
        // Five frames are more than the two that a working loader needs to open the same scene.
        t.Step(5);
        EXPECT_FALSE(Loaded("Target"));
    }
}

// Follows one chain of loads: a bad name that changes nothing, an additive load that keeps the
// menu, and a reload that leaves one scene. Each stage starts from the scenes the one before it
// left.
TEST(SceneButtonsTest, ClickLoadsByNameAndModeAndReloadReplacesEveryScene) {
    AssetFolder assets;
    assets.Scenes({
        {"Menu", R"({ "objects": [
            { "name": "Add", "components": [
                { "type": "ClickOnLoadScene", "scene": "Panel", "mode": "Additive" } ] },
            { "name": "Bad", "components": [ { "type": "ClickOnLoadScene", "scene": "Nowhere" } ] },
            { "name": "NoButton", "components": [ { "type": "ReloadSceneButton" } ] } ] })"},
        {"Panel", R"({ "objects": [ { "name": "Reload", "components": [
            { "type": "Button" }, { "type": "ReloadSceneButton" } ] } ] })"},
    });
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    EXPECT_TRUE(t.log().Has("[ReloadSceneButton] 'NoButton' has no button; nothing will reload"));

    // SendMessage reaches the LoadScene method by name, so Add and Bad need no Button component
    // for this test.
    GameObject::Find("Bad")->SendMessage("LoadScene");
    t.Step();
    EXPECT_TRUE(Loaded("Menu"));
    // The count also rules out a scene opened under some other name.
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    GameObject::Find("Add")->SendMessage("LoadScene");
    t.Step();
    EXPECT_TRUE(Loaded("Menu"));
    EXPECT_TRUE(Loaded("Panel"));

    // Panel holds the reload button and is the only scene left afterwards: the reload replaces all
    // loaded scenes, including Menu, which was loaded beside it.
    GameObject::Find("Reload")->GetComponent<Button>()->Click();
    t.Step();
    EXPECT_FALSE(Loaded("Menu"));
    EXPECT_TRUE(Loaded("Panel"));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}
