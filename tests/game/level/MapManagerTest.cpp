/*
 * Checks how the map manager turns a build list into map entries, picks a start index, names the
 * scene to play and reports a loaded map as ready. A test writes a temporary asset folder from
 * BuildList, starts an engine over it and then makes a manager, by hand or from a scene file.
 * Where the start index matters, the launch count and stored level are set first, because the
 * index is chosen when the manager is created. Entries and index outlive a single manager, so
 * LevelTest clears them around its tests, and tests that play several processes also clear them in
 * between. The last fixture runs the whole main scene over a data folder that survives from one
 * engine to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "game/common/LaunchStats.h"
#include "game/gameplay/GameDataManager.h"
#include "game/level/MapFlow.h"
#include "game/level/MapManager.h"

namespace ringfall {
namespace {

using leveltest::AssetFolder;
using leveltest::LevelTest;

constexpr const char* kEmptyScene = R"({"objects": []})";
// The object's name matters: tests find the map's MapConfig through GameObject::Find("Map").
constexpr const char* kMapScene =
    R"({"objects": [{"name": "Map", "components": [{"type": "MapConfig"}]}]})";

/// An asset folder whose build list holds the paths, in order; map scenes carry a MapConfig.
std::map<std::string, std::string> BuildList(const std::vector<std::string>& paths) {
    // The file map is ordered by path, so the build order is kept separately in the text list, one
    // path per line.
    std::map<std::string, std::string> files;
    std::string list;
    for (const auto& p : paths) {
        list += p + "\n";
        files[p] = p.find("Map") != std::string::npos ? kMapScene : kEmptyScene;
    }
    files["scenes.txt"] = list;
    return files;
}

// The defaults apply when a test gives fewer values: MakeManager({false}) turns the random start
// off and keeps MapTutorial as the tutorial.
struct ManagerSettings {
    bool randomMapIndex = true;
    std::string tutorialMap = "MapTutorial";
};

/// A manager made with its settings in place before its creation hook runs.
MapManager& MakeManager(const ManagerSettings& s = {}) {
    rf::GameObject& o = rf::GameObject::Create("MapManager");
    // Deactivating the object before adding the component holds the hook back until
    // SetActive(true). On an active object the hook would run inside AddComponent, and the start
    // index would be chosen before randomMapIndex is assigned.
    o.SetActive(false);
    auto& m = o.AddComponent<MapManager>();
    m.randomMapIndex = s.randomMapIndex;
    m.tutorialMap = s.tutorialMap;
    o.SetActive(true);
    return m;
}

// Also covers a scene in a subfolder, which counts under its bare name (Map2), and MapTutorial,
// which begins with Map and is still no entry.
TEST_F(LevelTest, EntriesAreTheMatchingSceneNamesSortedAsText) {
    AssetFolder assets(BuildList({"scenes/MainGame.scene.json", "scenes/MapTutorial.scene.json",
                                  "scenes/levels/Map2.scene.json", "scenes/Map10.scene.json",
                                  "scenes/Map1.scene.json", "Map9.scene.json",
                                  "scenes/Map3;Map4.scene.json", "scenes/Map12b.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    MapManager& m = MakeManager();
    // A path without a folder is skipped; Map12b qualifies (the pattern is anchored at the start
    // only); Map10 sorts before Map2.
    const std::vector<std::string> expected{"Map1", "Map10", "Map12b", "Map2", "Map3;Map4"};
    EXPECT_EQ(m.GetMaps(), expected);
    EXPECT_EQ(MapManager::GetMapScenes(), expected);
    EXPECT_FALSE(t.log().Has(MapManager::kNoMapSceneFound));
}

// The order differs from a comparison of bytes in two pairs: map1 comes before Map1, and Map;1
// before Map1, although both 'm' and ';' have the higher code. Case only breaks ties, so MapA
// still precedes mapb.
TEST(MapManagerSort, CultureTextOrder) {
    struct Case {
        const char* a;
        const char* b;
    };
    // Each pair in ascending order.
    const Case cases[] = {{"Map1", "Map10"},     {"Map10", "Map2"}, {"Map8", "Map8;Map9"},
                          {"Map8;Map9", "Map9"}, {"map1", "Map1"},  {"MapA", "mapb"},
                          {"Map1", "MapA"},      {"Map;1", "Map1"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(MapManager::CultureTextLess(c.a, c.b)) << c.a << " < " << c.b;
        // The reverse must be false as well; a comparison that answers true both ways is no strict
        // order and cannot be used for sorting.
        EXPECT_FALSE(MapManager::CultureTextLess(c.b, c.a)) << c.b << " > " << c.a;
    }
}

// One row of the start index table; the name becomes the suffix of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct StartCase {
    const char* name;
    int launchTimes;
    bool randomMapIndex;
    int storedLevel;
    int expectedIndex;  // -2: drawn at random within the entries
};

class MapStartIndex : public LevelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MapStartIndex, ChosenOnceFromLaunchCountLevelOrChance) {
    const StartCase& c = GetParam();
    AssetFolder assets(
        BuildList({"scenes/Map1.scene.json", "scenes/Map2.scene.json", "scenes/Map3.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    LaunchStats::SetLaunchTimes(c.launchTimes);
    GameDataManager::Shared().SetCurrentLevel(c.storedLevel);
    // Launch count and level must be stored by now, since creating the manager fixes the index.
    MakeManager({c.randomMapIndex});
    if (c.expectedIndex == -2) {
        EXPECT_GE(MapManager::MapIndex(), 0);
        EXPECT_LT(MapManager::MapIndex(), 3);
    } else {
        EXPECT_EQ(MapManager::MapIndex(), c.expectedIndex);
    }
    // A later manager (the scene reloaded) keeps the choice.
    GameDataManager::Shared().SetCurrentLevel(c.storedLevel + 5);
    const int chosen = MapManager::MapIndex();
    // This manager has the random start off, so choosing again after the first launch would give
    // the raised level: 7 + 5 = 12 instead of the kept 7, or instead of a drawn 0 to 2.
    MakeManager({false});
    EXPECT_EQ(MapManager::MapIndex(), chosen);
}

// With a launch count of 0 or 1 the stored level 4 is ignored and the index is 0. From the second
// launch on the level is taken as it is: 7 stays 7 with three entries, and the modulo comes later,
// in GetMap.
INSTANTIATE_TEST_SUITE_P(Cases, MapStartIndex,
                         ::testing::Values(StartCase{"NoLaunchCounted", 0, false, 4, 0},
                                           StartCase{"FirstLaunchRandom", 1, true, 4, 0},
                                           StartCase{"FirstLaunchStoredLevel", 1, false, 4, 0},
                                           StartCase{"StoredLevelUnreduced", 2, false, 7, 7},
                                           StartCase{"Random", 5, true, 7, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, RandomStartIndexReachesEveryEntryAlike) {
    AssetFolder assets(
        BuildList({"scenes/Map1.scene.json", "scenes/Map2.scene.json", "scenes/Map3.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    // Any count above 1 will do; on a first launch the index would be 0 in every run.
    LaunchStats::SetLaunchTimes(3);
    std::map<int, int> counts;
    for (int run = 0; run < 300; ++run) {
        MapManager::ResetProcessState();  // a new process
        // A fixed seed for each run makes the 300 draws repeatable while they still differ from
        // one another.
        rf::Random::Seed(1000 + run);
        MakeManager({true});
        ++counts[MapManager::MapIndex()];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [index, n] : counts) {
        EXPECT_GE(index, 0);
        // An even draw gives about 100 per index; the bound of 70 leaves room for chance.
        EXPECT_GT(n, 70) << "index " << index;
    }
}

TEST_F(LevelTest, TutorialUntilALevelIsPassedThenTheEntryAtTheIndex) {
    AssetFolder assets(
        BuildList({"scenes/Map1.scene.json", "scenes/Map2.scene.json", "scenes/Map3.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    LaunchStats::SetLaunchTimes(4);
    GameDataManager::Shared().SetCurrentLevel(7);
    MapManager& m = MakeManager({false, "MapTutorial"});
    EXPECT_TRUE(m.HasTutorial());
    EXPECT_EQ(m.GetMap(), "Map2");  // entry 7 mod 3

    // Level 0 means that no level has been passed yet. Only the answer of GetMap changes; the
    // index stays at 7, as the blank tutorial names below show by giving Map2 again.
    GameDataManager::Shared().SetCurrentLevel(0);
    EXPECT_EQ(m.GetMap(), "MapTutorial");
    for (const char* blank : {"", "  \t"}) {
        m.tutorialMap = blank;
        EXPECT_FALSE(m.HasTutorial());
        EXPECT_EQ(m.GetMap(), "Map2") << "tutorial '" << blank << "'";
    }

    // Three steps with three entries come back to the same entry.
    GameDataManager::Shared().SetCurrentLevel(1);
    // The index runs on without wrapping, from 7 to 10, and 10 mod 3 is 1, the same entry as 7 mod
    // 3.
    for (int i = 0; i < 3; ++i) m.NextMap();
    EXPECT_EQ(MapManager::MapIndex(), 10);
    EXPECT_EQ(m.GetMap(), "Map2");
}

// The list names Map2 first, so Map1 at index 0 also shows that the index counts in sorted order.
// The random start is on by default and has no effect on a first launch.
TEST_F(LevelTest, FirstLaunchPlaysTheFirstEntryOnceTheTutorialIsOver) {
    AssetFolder assets(BuildList({"scenes/Map2.scene.json", "scenes/Map1.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    LaunchStats::SetLaunchTimes(1);
    MapManager& m = MakeManager();
    EXPECT_EQ(m.GetMap(), "MapTutorial");
    GameDataManager::Shared().SetCurrentLevel(1);
    EXPECT_EQ(m.GetMap(), "Map1");
}

TEST_F(LevelTest, AJoinedEntryDrawsOneOfItsScenesOnEveryCall) {
    AssetFolder assets(BuildList({"scenes/Map3;Map4.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    // A passed level takes the tutorial out of the way. The index needs no setting, because any
    // index modulo the single entry is 0.
    GameDataManager::Shared().SetCurrentLevel(1);
    MapManager& m = MakeManager();
    std::map<std::string, int> counts;
    for (int i = 0; i < 400; ++i) ++counts[m.GetMap()];
    ASSERT_EQ(counts.size(), 2u);
    // Each name is expected about 200 times in 400 draws, so 150 is a loose lower bound.
    EXPECT_GT(counts["Map3"], 150);
    EXPECT_GT(counts["Map4"], 150);
}

TEST_F(LevelTest, EmptyPiecesOfAnEntryAreSkipped) {
    AssetFolder assets(BuildList({"scenes/Map5;.scene.json", "scenes/Map6,,;Map7.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    GameDataManager::Shared().SetCurrentLevel(1);
    // A first launch puts the index at 0, the entry "Map5;", in spite of the random default;
    // NextMap then moves to "Map6,,;Map7".
    LaunchStats::SetLaunchTimes(1);
    MapManager& m = MakeManager();
    std::set<std::string> drawn;
    // Both ',' and ';' separate names. A draw that counted the empty pieces would almost surely
    // return "" at least once in 40 calls.
    for (int i = 0; i < 40; ++i) drawn.insert(m.GetMap());
    EXPECT_EQ(drawn, std::set<std::string>{"Map5"});
    m.NextMap();
    drawn.clear();
    for (int i = 0; i < 40; ++i) drawn.insert(m.GetMap());
    EXPECT_EQ(drawn, (std::set<std::string>{"Map6", "Map7"}));

    // An entry of separators only names nothing: an error, and the tutorial instead.
    MapManager::InsertCustomMapToTail(",;", 1);
    m.NextMap();
    EXPECT_EQ(m.GetMap(), "MapTutorial");
    EXPECT_TRUE(t.log().Contains("names no scene"));
}

TEST_F(LevelTest, WithoutEntriesAnErrorAndTheTutorialOrNothing) {
    AssetFolder assets(BuildList({"scenes/MainGame.scene.json", "scenes/MapTutorial.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    LaunchStats::SetLaunchTimes(3);
    GameDataManager::Shared().SetCurrentLevel(2);
    MapManager& m = MakeManager();
    // The first error comes from creating the manager and the second from GetMap; GetMaps, called
    // in between, logs none.
    EXPECT_EQ(t.log().Count(MapManager::kNoMapSceneFound), 1);
    EXPECT_TRUE(m.GetMaps().empty());
    EXPECT_EQ(MapManager::MapIndex(), -1);
    EXPECT_EQ(m.GetMap(), "MapTutorial");
    EXPECT_EQ(t.log().Count(MapManager::kNoMapSceneFound), 2);
    m.tutorialMap = "";
    EXPECT_EQ(m.GetMap(), "");
    const int scenes = rf::SceneManager::SceneCount();
    m.LoadMap("");
    // A load takes effect at the end of a frame, so a scene wrongly requested for the empty name
    // would show in the count only after this step.
    t.Step();
    EXPECT_EQ(rf::SceneManager::SceneCount(), scenes);

    // Entries added afterwards are read with the index of -1 taken modulo their count.
    MapManager::InsertCustomMapToTail("MapA", 1);
    MapManager::InsertCustomMapToTail("MapB", 1);
    // In C++ -1 % 2 is -1, no valid position, so the result has to be wrapped into range: -1
    // becomes 1, which is MapB.
    EXPECT_EQ(m.GetMap(), "MapB");
}

TEST_F(LevelTest, CustomMapsFollowTheSortedEntries) {
    AssetFolder assets(BuildList({"scenes/Map2.scene.json", "scenes/Map1.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    // Appended before any manager collected: kept after the build's maps.
    MapManager::InsertCustomMapToTail("MapEarly", 1);
    MapManager& m = MakeManager();
    // The count is the number of copies appended, so MapBonus appears twice; 0 and -3 append
    // nothing.
    MapManager::InsertCustomMapToTail("MapBonus", 2);
    MapManager::InsertCustomMapToTail("MapNone", 0);
    MapManager::InsertCustomMapToTail("MapNone", -3);
    const std::vector<std::string> expected{"Map1", "Map2", "MapEarly", "MapBonus", "MapBonus"};
    EXPECT_EQ(m.GetMaps(), expected);
    EXPECT_EQ(MapManager::GetMapScenes(), expected);
}

TEST_F(LevelTest, MapConfigRegistersOnItsFirstFrameAndIsReadyAfter) {
    AssetFolder assets(BuildList({"scenes/Main.scene.json", "scenes/Map1.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    rf::SceneManager::LoadSceneNow("Main", rf::LoadSceneMode::Single);
    MapManager& m = MakeManager();
    std::vector<bool> readyWhenLoaded;
    // The listener records readiness at the moment of the event. The single false expected below
    // shows that it fires once, and before the map becomes ready.
    m.OnMapLoaded().Add([&] { readyWhenLoaded.push_back(m.MapReady()); });
    EXPECT_EQ(m.CurrentMap(), nullptr);
    EXPECT_FALSE(MapManager::IsMapReady());

    m.LoadMap("Map1");
    t.Step();  // the scene loads at the end of the frame
    ASSERT_NE(rf::SceneManager::GetSceneByName("Map1"), nullptr);
    EXPECT_EQ(rf::SceneManager::SceneCount(), 2);  // added, nothing unloaded
    t.Step();                                      // its first frame
    EXPECT_EQ(readyWhenLoaded, std::vector<bool>{false});
    ASSERT_NE(m.CurrentMap(), nullptr);
    EXPECT_TRUE(m.MapReady());
    EXPECT_TRUE(MapManager::IsMapReady());

    rf::SceneManager::UnloadScene("Map1");
    t.Step();
    EXPECT_FALSE(m.MapReady());
    EXPECT_FALSE(MapManager::IsMapReady());
}

TEST_F(LevelTest, AMapThatSetsItselfReadyWaitsForItsBinding) {
    AssetFolder assets(BuildList({"scenes/Main.scene.json"}));
    assets.Write(
        "scenes/Map1.scene.json",
        R"({"objects": [{"name": "Map", "components": [{"type": "MapConfig", "autoSetMapReady": false}]}]})");
    // Write touches only the file it is given, so the build list is rewritten to include the new
    // map scene.
    assets.Write("scenes.txt", "scenes/Main.scene.json\nscenes/Map1.scene.json\n");
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    MapManager& m = MakeManager();
    m.LoadMap("Map1");
    t.Step(3);
    ASSERT_NE(m.CurrentMap(), nullptr);
    EXPECT_FALSE(m.MapReady());
    // Stands for the map's own binding, which calls the method by its name; until then the map is
    // registered but not ready.
    rf::GameObject::Find("Map")->SendMessage("SetMapReady");
    EXPECT_TRUE(m.MapReady());
}

TEST_F(LevelTest, AReloadedSceneGetsAFreshManagerAndKeepsTheIndex) {
    AssetFolder assets(
        BuildList({"scenes/Main.scene.json", "scenes/Map1.scene.json", "scenes/Map2.scene.json"}));
    // Replaces the empty scene from BuildList under the same path, so each load of Main creates
    // its own manager.
    assets.Write("scenes/Main.scene.json",
                 R"({"objects": [{"name": "Maps", "components": [{"type": "MapManager"}]}]})");
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    GameDataManager::Shared().SetCurrentLevel(1);
    rf::SceneManager::LoadSceneNow("Main", rf::LoadSceneMode::Single);
    MapManager* first = MapManager::Shared();
    ASSERT_NE(first, nullptr);
    int oldCalls = 0;
    first->OnMapLoaded().Add([&] { ++oldCalls; });
    // Steps the index once, so that the reload has to keep a changed index and not just the one
    // chosen at creation.
    first->NextMap();
    const int index = MapManager::MapIndex();

    rf::SceneManager::LoadSceneNow("Main", rf::LoadSceneMode::Single);
    MapManager* second = MapManager::Shared();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(MapManager::MapIndex(), index);
    EXPECT_EQ(second->OnMapLoaded().Count(), 0u);
    second->LoadMap("Map1");
    t.Step(2);
    // The listener belonged to the first manager's event, so a map loaded through the second one
    // must not reach it.
    EXPECT_EQ(oldCalls, 0);
    EXPECT_NE(second->CurrentMap(), nullptr);
}

TEST_F(LevelTest, AMapWithoutManagerIsReadyAndWarns) {
    AssetFolder assets(BuildList({"scenes/Map1.scene.json"}));
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    rf::SceneManager::LoadSceneNow("Map1", rf::LoadSceneMode::Additive);
    // LoadSceneNow has already loaded the scene, so one step is enough for the first frame of its
    // MapConfig.
    t.Step();
    auto* config = rf::GameObject::Find("Map")->GetComponent<MapConfig>();
    EXPECT_TRUE(config->IsMapReady());
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 1);
}

// The main game's glue: the map follows the stored level in the process and after a restart.
class MapFlowTest : public LevelTest {
protected:
    MapFlowTest()
        : assets_(BuildList({"scenes/MainGame.scene.json", "scenes/MapTutorial.scene.json",
                             "scenes/Map1.scene.json", "scenes/Map2.scene.json",
                             "scenes/Map3.scene.json"})),
          data_(rf::test::MakeTempDir("ringfall-level-data-")) {
        // The random start is off, so the maps expected below follow from the stored level alone.
        assets_.Write("scenes/MainGame.scene.json", R"({"objects": [{"name": "Maps", "components": [
            {"type": "MapManager", "randomMapIndex": false}, {"type": "MapFlow"}]}]})");
    }
    ~MapFlowTest() override { rf::test::RemoveTree(data_); }

    /// The map scene loaded besides the main game, or "".
    static std::string LoadedMap() {
        for (rf::Scene* s : rf::SceneManager::Scenes())
            if (s->Name() != "MainGame") return s->Name();
        return "";
    }
    /// One process: counts its launch, starts the main game and plays the given wins.
    std::vector<std::string> Process(int wins) {
        std::vector<std::string> maps;
        MapManager::ResetProcessState();
        // The engine is local and ends with this call, while data_ stays on disk; the level and
        // launch count reach the next Process only through that folder.
        rf::test::TestEngine t(leveltest::Config(assets_.Root(), data_));
        // Counted before the scene loads, because the manager in it reads the count when it
        // chooses its index.
        LaunchStats::CountLaunch();
        rf::SceneManager::LoadScene("MainGame");
        t.Step(3);
        maps.push_back(LoadedMap());
        for (int i = 0; i < wins; ++i) {
            // What the continue button does after a win: one level further, the scene again.
            GameDataManager::Shared().NextLevel();
            rf::SceneManager::LoadScene("MainGame");
            t.Step(3);
            maps.push_back(LoadedMap());
        }
        return maps;
    }

    AssetFolder assets_;
    std::string data_;
};

// The first process starts at level 0 with the tutorial, and its wins lead to levels 1 and 2,
// entries Map2 and Map3. The second launch takes index 2 from the stored level, Map3 again; levels
// 3 and 4 then wrap to 3 mod 3 = 0, Map1, and 4 mod 3 = 1, Map2.
TEST_F(MapFlowTest, PlaysTheTutorialThenTheMapOfTheLevelAcrossRestarts) {
    const std::vector<std::string> first = Process(2);
    EXPECT_EQ(first, (std::vector<std::string>{"MapTutorial", "Map2", "Map3"}));
    // Started again at level 2: the map the level names, then on as before.
    const std::vector<std::string> second = Process(2);
    EXPECT_EQ(second, (std::vector<std::string>{"Map3", "Map1", "Map2"}));
}

}  // namespace
}  // namespace ringfall
