/*
 * Runs game start-up from boot to the main scene, with and without an entry scene. AppEntry reads
 * the GameEntry template, a NoxaGameDelegate is put in the persistent scene, the preload list is
 * worked through, and the main scene is loaded and announced to the delegate. The tests check that
 * path by the hooks a RecordingDelegate notes, by the log lines and by which objects exist. The
 * later tests break or shorten the path: a second entry scene, no entry scene, unusable data and a
 * delegate destroyed halfway.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "game/app/AppEntry.h"
#include "game/common/LaunchStats.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;
using ringfall::test::AssetFolder;
using ringfall::test::DelegateHooks;

namespace {

// The order matters as much as the names. The first three hooks run before the main scene is
// loaded, the last one only after its completion has been delivered.
const std::vector<std::string> kAllHooks = {"AppAwake", "FirstLaunch", "AppStart",
                                            "MainGameSceneLoaded"};

bool MainGameLoaded() {
    return SceneManager::GetSceneByName("MainGame") != nullptr;
}

// Start-up lines: information and error entries, in order.
std::vector<std::string> StartupLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (auto& e : log.Entries())
        if (e.level == LogLevel::Info || e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

}  // namespace

// The seven preload entries cover the outcomes in turn: disabled, copied from a path, path not
// found, template given beside a path, nothing given, and two with delays. The entry with both a
// template and a path must yield Crate and no second Box.
TEST(StartupTest, FirstLaunchFromTheEntrySceneCreatesTheDelegatePreloadsAndHandsOver) {
    AssetFolder assets;
    assets
        .Scenes({{"Entry", ringfall::test::kEntryScene}, {"MainGame", ringfall::test::kMainScene}})
        .Write("templates/Loading.template.json", R"({ "objects": [ { "name": "Loading" } ] })")
        .Write("templates/Crate.template.json", R"({ "objects": [ { "name": "Crate" } ] })")
        .Write("resources/Box.template.json", R"({ "objects": [ { "name": "Box" } ] })")
        .Write("resources/Late.template.json", R"({ "objects": [ { "name": "Late" } ] })")
        .Write("resources/Early.template.json", R"({ "objects": [ { "name": "Early" } ] })")
        .GameEntry(R"({ "name": "GameEntry", "components": [ { "type": "RecordingDelegate",
            "loadingScreen": { "template": "templates/Loading" },
            "preloadEntires": [
              { "enabled": false, "resPath": "Box" },
              { "resPath": "Box" },
              { "resPath": "Nope" },
              { "prefab": { "template": "templates/Crate" }, "resPath": "Box" },
              { },
              { "resPath": "Late", "delay": 2 },
              { "resPath": "Early", "delay": 1 } ] } ] })");
    TestEngine t(assets.Config());
    const DateTime now = DateTime::FromCivil(2026, 3, 14, 9, 30);
    // The clock is set before Boot so that the launch recorded during start-up carries exactly
    // this moment as first and last launch.
    WallClock::SetLocal(now);
    ASSERT_TRUE(t.engine().Boot());
    // With an entry scene this flag is true, and the main scene is left to AppEntry. Without one
    // it stays false, and the delegate starts the main game itself.
    EXPECT_TRUE(AppEntry::StartByAppEntryScene());

    t.Step();
    GameObject* game = GameObject::Find("Game");
    ASSERT_TRUE(game);
    // The delegate's object is renamed to Game and sits in the persistent scene, which is why it
    // outlives the entry scene that created it.
    EXPECT_EQ(game->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(NoxaGameDelegate::Instance(), game->GetComponent<NoxaGameDelegate>());
    EXPECT_TRUE(GameObject::Find("Loading(Clone)"));
    // Copies keep their templates' names; an entry with a template ignores its path.
    EXPECT_TRUE(GameObject::Find("Box"));
    EXPECT_TRUE(GameObject::Find("Crate"));
    EXPECT_EQ(DelegateHooks(), (std::vector<std::string>{"AppAwake", "FirstLaunch", "AppStart"}));
    EXPECT_EQ(LaunchStats::GetLaunchTimes(), 1);
    EXPECT_EQ(LaunchStats::GetTotalLaunchedDays(), 1);
    EXPECT_EQ(LaunchStats::GetContinuousLaunchedDays(), 1);
    EXPECT_EQ(LaunchStats::GetFirstLaunchDateTime(), now);
    EXPECT_EQ(LaunchStats::GetLastLaunchDateTime(), now);

    // The delays of 1 s and 2 s both run from the start of the list and are not added up: Early is
    // listed after Late, yet it appears first. The checks fall at about 0.9 s, 1.1 s and 1.9 s, on
    // either side of the first delay and just short of the second.
    t.RunFor(0.9);
    EXPECT_FALSE(GameObject::Find("Early"));
    t.RunFor(0.2);
    EXPECT_TRUE(GameObject::Find("Early"));
    EXPECT_FALSE(GameObject::Find("Late"));
    t.RunFor(0.8);
    auto* entry = FindObjectOfType<AppEntry>();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->MainSceneLoad()) << "the load waits for the longest delay";

    // Only after Late has been made, at 2 s, is the list complete and the main scene asked for.
    ASSERT_TRUE(t.RunUntil(MainGameLoaded, 120));
    t.Step();
    // Each entry raises the count once, whether or not it produced an object. Entry 0 is disabled
    // and logs its reason, so the copy of Box from entry 1 already reads 2/7. The last two counts
    // belong to Early and then Late, in the order they finish and not in the order they are
    // listed.
    EXPECT_EQ(StartupLines(t.log()),
              (std::vector<std::string>{"Preload Entry(0):Disabled", "Preloaded:2/7",
                                        "Preload Entry(2):NotFound,ResPath:Nope", "Preloaded:4/7",
                                        "Preload Entry(4):NotFound", "Preloaded:6/7",
                                        "Preloaded:7/7", "MainGameScene Loaded"}));
    EXPECT_EQ(DelegateHooks(), kAllHooks);
    // The entry scene went with everything in it; the delegate stayed.
    EXPECT_FALSE(GameObject::Find("Loading(Clone)"));
    EXPECT_FALSE(GameObject::Find("Box"));
    EXPECT_TRUE(GameObject::Find("MainMarker"));
    // The pointer taken before the scene change is still used here, which holds only because the
    // persistent scene is not unloaded.
    EXPECT_EQ(NoxaGameDelegate::Instance(), game->GetComponent<NoxaGameDelegate>());
    EXPECT_TRUE(NoxaGameDelegate::Instance()->MainGameStarted());
}

// Start-up is run twice in one session. The second pass has to load a scene again, but it must not
// count another launch, repeat a hook or leave a second delegate behind.
TEST(StartupTest, ASecondEntrySceneLeavesTheLiveDelegateInChargeAndItsDuplicateGoes) {
    AssetFolder assets;
    assets
        .Scenes({{"Entry", ringfall::test::kEntryScene},
                 {"MainGame", ringfall::test::kMainScene},
                 {"Other", R"({ "objects": [ { "name": "OtherMarker" } ] })"}})
        .GameEntry(R"({ "name": "GameEntry", "components": [ { "type": "RecordingDelegate" } ] })");
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    ASSERT_TRUE(t.RunUntil(MainGameLoaded, 30));
    // Kept to show later that the same delegate, and not an equal one, is still the instance.
    NoxaGameDelegate* live = NoxaGameDelegate::Instance();
    ASSERT_TRUE(live);

    // The second entry scene reads the live delegate's settings, not its duplicate's.
    live->mainGameStartSceneName = "Other";
    SceneManager::LoadScene("Entry");
    // Waiting for Entry first shows that Other is reached through the entry scene and was not
    // loaded some other way.
    ASSERT_TRUE(t.RunUntil([] { return SceneManager::GetSceneByName("Entry") != nullptr; }, 5));
    ASSERT_TRUE(t.RunUntil([] { return SceneManager::GetSceneByName("Other") != nullptr; }, 30));
    t.Step();
    // One completion for MainGame and one for Other, although MainGameSceneLoaded ran only the
    // first time.
    EXPECT_EQ(t.log().Count("MainGameScene Loaded"), 2);
    EXPECT_EQ(LaunchStats::GetLaunchTimes(), 1);
    EXPECT_EQ(DelegateHooks(), kAllHooks) << "no hook ran twice";
    EXPECT_EQ(NoxaGameDelegate::Instance(), live);
    EXPECT_EQ(FindObjectsOfType<NoxaGameDelegate>().size(), 1u);
    EXPECT_FALSE(GameObject::Find("GameEntry(Clone)"));

    // The instance must be cleared once the object is gone, so that no later call finds a
    // destroyed delegate.
    Destroy(&live->GetGameObject());
    t.Step();
    EXPECT_EQ(NoxaGameDelegate::Instance(), nullptr);
}

// Here the level contains the GameEntry template directly, as when a scene is started on its own.
// The delegate wakes at boot and runs its remaining hooks in the first frame, taking the running
// level as the main game.
TEST(StartupTest, WithoutTheEntrySceneTheDelegateStartsTheMainGameOnItsFirstFrame) {
    AssetFolder assets;
    assets.Scenes({{"Level", R"({ "objects": [ { "template": "resources/GameEntry" } ] })"}})
        .Write("templates/Loading.template.json", R"({ "objects": [ { "name": "Loading" } ] })")
        .Write("resources/Box.template.json", R"({ "objects": [ { "name": "Box" } ] })")
        .GameEntry(R"({ "name": "GameEntry", "components": [ { "type": "RecordingDelegate",
            "loadingScreen": { "template": "templates/Loading" },
            "preloadEntires": [ { "resPath": "Box" } ] } ] })");
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    EXPECT_EQ(DelegateHooks(), (std::vector<std::string>{"AppAwake"}));
    t.Step();
    EXPECT_EQ(DelegateHooks(), kAllHooks);
    EXPECT_FALSE(AppEntry::StartByAppEntryScene());
    EXPECT_TRUE(GameObject::Find("GameEntry")) << "the object keeps its template's name";
    // The loading screen and the preload list belong to the entry scene's work, so neither
    // produces an object, although both are set in the data.
    EXPECT_FALSE(GameObject::Find("Loading(Clone)"));
    EXPECT_FALSE(GameObject::Find("Box"));

    // A second announcement by message must be ignored, since the main game already counts as
    // started.
    GameObject::Find("GameEntry")->SendMessage(NoxaGameDelegate::kMainGameSceneStarted);
    EXPECT_EQ(DelegateHooks(), kAllHooks);
}

TEST(StartupTest, BrokenStartUpDataIsReportedOnceAndNothingIsLoaded) {
    // Each case gets one step further than the one before: the template is missing, then it lacks
    // the delegate component, then it names a scene that does not exist.
    struct Case {
        const char* label;
        const char* gameEntry;  // nullptr: no template at all
        const char* error;
    } cases[] = {
        {"no template", nullptr,
         "[AppEntry] No template at resources path 'GameEntry': start-up has no game delegate, "
         "no preload list and no scene to load"},
        {"no delegate", R"({ "name": "GameEntry" })",
         "[AppEntry] Template 'GameEntry' carries no NoxaGameDelegate: start-up has no preload "
         "list and no scene to load"},
        {"unknown scene",
         R"({ "name": "GameEntry", "components": [ { "type": "NoxaGameDelegate",
              "mainGameStartSceneName": "Nowhere" } ] })",
         "[AppEntry] The main game scene 'Nowhere' cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AssetFolder assets;
        assets.Scenes(
            {{"Entry", ringfall::test::kEntryScene}, {"MainGame", ringfall::test::kMainScene}});
        // With a null entry nothing is written, so the lookup at the resources path finds no
        // template.
        if (c.gameEntry) assets.GameEntry(c.gameEntry);
        TestEngine t(assets.Config());
        ASSERT_TRUE(t.engine().Boot());
        // Thirty frames give a check that repeats every frame the chance to log its error again.
        // Exactly one line is expected.
        t.Step(30);
        EXPECT_EQ(t.log().Count(c.error), 1);
        EXPECT_FALSE(MainGameLoaded());
        // The entry scene stays up, because it is only replaced by a main scene that could be
        // loaded.
        EXPECT_TRUE(SceneManager::GetSceneByName("Entry"));
    }
}

// The delegate is destroyed in the gap between the start of the load and its completion. The load
// must still finish and be logged, while the announcement is dropped with a message.
TEST(StartupTest, TheCompletionReachesOnlyALiveDelegate) {
    AssetFolder assets;
    assets
        .Scenes({{"Entry", ringfall::test::kEntryScene}, {"MainGame", ringfall::test::kMainScene}})
        .GameEntry(R"({ "name": "GameEntry", "components": [ { "type": "RecordingDelegate" } ] })");
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    // MainSceneLoad is set once the load has been asked for, so this stops inside that gap. The
    // null check covers frames in which no AppEntry is found.
    ASSERT_TRUE(t.RunUntil(
        [] {
            auto* entry = FindObjectOfType<AppEntry>();
            return entry && entry->MainSceneLoad();
        },
        10));
    Destroy(&NoxaGameDelegate::Instance()->GetGameObject());
    ASSERT_TRUE(t.RunUntil(MainGameLoaded, 10));
    t.Step();
    EXPECT_TRUE(t.log().Has("MainGameScene Loaded"));
    EXPECT_TRUE(t.log().Has(
        "[AppEntry] The game delegate is gone: 'MainGameSceneStarted' is not delivered"));
    // MainGameSceneLoaded is missing from the list because there was nobody left to receive it.
    EXPECT_EQ(DelegateHooks(), (std::vector<std::string>{"AppAwake", "FirstLaunch", "AppStart"}));
}

TEST(StartupTest, ProgressTargetsAndSmoothing) {
    // Preloading fills the first half of the bar and the scene load the second. One of 4 entries
    // gives 0.25 / 2 = 0.125; all 4 with the load at 0.5 give 0.5 + 0.25 = 0.75. An empty list
    // counts as finished, so 0 of 0 gives 0.5, while 0 of 3 gives 0.
    struct Target {
        int done, total;
        float load, expected;
    } targets[] = {
        {1, 4, 0.f, 0.125f}, {4, 4, 0.f, 0.5f}, {4, 4, 0.5f, 0.75f},
        {4, 4, 1.f, 1.f},    {0, 0, 0.f, 0.5f}, {0, 3, 0.f, 0.f},
    };
    for (const Target& c : targets)
        EXPECT_FLOAT_EQ(AppEntry::ProgressTarget(c.done, c.total, c.load), c.expected)
            << c.done << "/" << c.total << " load " << c.load;

    // At 60 frames a second the shown value closes 5 % of the gap; a long frame jumps to the
    // target.
    EXPECT_FLOAT_EQ(AppEntry::SmoothTowards(0.f, 1.f, 1.f / 60.f), 0.05f);
    // The gap is 0.4, and 5 % of it is 0.02, so the value moves from 0.2 to 0.22.
    EXPECT_FLOAT_EQ(AppEntry::SmoothTowards(0.2f, 0.6f, 1.f / 60.f), 0.22f);
    // A frame of 0.4 s would carry the value beyond the gap at that rate, so it stops at the
    // target and does not overshoot.
    EXPECT_FLOAT_EQ(AppEntry::SmoothTowards(0.2f, 0.6f, 0.4f), 0.6f);
}

// With nothing to preload, the bar still has to move by smoothing and the load still has to begin
// without a delay. The entry scene here is written out in place, because it needs a Slider beside
// the AppEntry.
TEST(StartupTest, AnEmptyPreloadListStartsTheLoadOnTheFirstUpdateAndTheBarFollows) {
    AssetFolder assets;
    assets
        .Scenes({{"Entry", R"({ "objects": [
              { "name": "Entry", "components": [ { "type": "AppEntry" } ] },
              { "name": "Bar", "components": [ { "type": "Slider" },
                                               { "type": "EntryLoadingSlider" } ] } ] })"},
                 {"MainGame", ringfall::test::kMainScene}})
        .GameEntry(R"({ "name": "GameEntry", "components": [ { "type": "NoxaGameDelegate" } ] })");
    TestEngine t(assets.Config());
    ASSERT_TRUE(t.engine().Boot());
    auto* entry = FindObjectOfType<AppEntry>();
    // A Ref turns false when its object is destroyed, which lets the test ask about the slider
    // after its scene has gone.
    Ref<Slider> bar(GameObject::Find("Bar")->GetComponent<Slider>());
    t.Step();
    // After one step the list is known to be empty and progress is running, but the load has not
    // been asked for; that comes with the next step.
    EXPECT_EQ(entry->PreloadTotal(), 0);
    EXPECT_TRUE(entry->ProgressRunning());
    EXPECT_FALSE(entry->MainSceneLoad());
    t.Step();
    ASSERT_TRUE(entry->MainSceneLoad());
    // Target 0.5 from 0, one 1/60 s frame: 5 % of the way.
    EXPECT_FLOAT_EQ(AppEntry::EntryLoadingProgress(), 0.025f);
    // The slider shows the value of the same frame and not of the one before.
    EXPECT_FLOAT_EQ(bar->value, AppEntry::EntryLoadingProgress());
    ASSERT_TRUE(t.RunUntil(MainGameLoaded, 5));
    EXPECT_FALSE(bar);
    // The progress is held statically, so it can be read after AppEntry is destroyed. Nothing
    // advances it from then on, and three more frames leave it unchanged.
    float last = AppEntry::EntryLoadingProgress();
    EXPECT_GT(last, 0.025f);
    t.Step(3);
    EXPECT_FLOAT_EQ(AppEntry::EntryLoadingProgress(), last) << "kept after the entry scene went";
}
