// The game's map scenes: each is a real level, playable, and harder than the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/ColorBlock.h"
#include "game/gameplay/ColorCourseItems.h"
#include "game/level/CoursePaint.h"
#include "game/level/MapManager.h"

namespace ringfall {
namespace {

using leveltest::LevelTest;

struct Course {
    int rings = 0;
    int segments = 0;
    int neutral = 0;
    std::set<int> colors;
    int platforms = 0;
    int finishes = 0;
    float finishY = 0.f;
    bool fair = true;  // every ring can be passed in the colour given above it
    glm::vec3 gravity{0.f};
};

/// Loads a map scene over an empty main scene and reads the course it builds.
Course Build(const std::string& map) {
    rf::SceneManager::LoadSceneNow(map, rf::LoadSceneMode::Additive);
    rf::Engine::Get().Step(-1);  // the spawners' first frame
    rf::Engine::Get().Step(-1);  // the units' first frame
    Course c;
    c.gravity = rf::Physics::Gravity();
    std::vector<std::pair<float, int>> platforms;  // height, colour
    for (auto* p : rf::FindObjectsOfType<ColorSwitchGround>()) {
        platforms.emplace_back(p->GetTransform().Position().y, p->skinId);
        ++c.platforms;
    }
    for (auto* ring : rf::FindObjectsOfType<ColorBlockGroup>()) {
        ++c.rings;
        const float y = ring->GetTransform().Position().y;
        int above = -2;
        float nearest = 1e9f;
        for (auto [py, color] : platforms)
            if (py > y && py - y < nearest) {
                nearest = py - y;
                above = color;
            }
        bool passable = false;
        for (auto* s : ring->GetGameObject().GetComponentsInChildren<ColorBlockGround>(true)) {
            ++c.segments;
            if (s->skinId == ColorBlockGround::kNeutral)
                ++c.neutral;
            else
                c.colors.insert(s->skinId);
            passable = passable || s->skinId == above || s->skinId == ColorBlockGround::kNeutral;
        }
        c.fair = c.fair && passable;
    }
    for (auto* t : rf::FindObjectsOfType<rf::Transform>()) {
        if (!t->GetGameObject().CompareTag("Finish")) continue;
        ++c.finishes;
        c.finishY = t->Position().y;
    }
    return c;
}

TEST_F(LevelTest, TheBuildsMapEntriesInOrder) {
    rf::test::TestEngine t;
    rf::GameObject::Create("Maps").AddComponent<MapManager>();
    const std::vector<std::string> expected{"Map1", "Map2", "Map3", "Map4",      "Map5",
                                            "Map6", "Map7", "Map8", "Map8;Map9", "Map9"};
    EXPECT_EQ(MapManager::GetMapScenes(), expected);
}

TEST_F(LevelTest, EveryMapIsAWholeFairCourse) {
    std::map<std::string, Course> courses;
    for (const char* map :
         {"MapTutorial", "Map1", "Map2", "Map3", "Map4", "Map5", "Map6", "Map7", "Map8", "Map9"}) {
        rf::test::TestEngine t;
        rf::GameObject::Create("MainGame");
        // The main game's pole, as scene MainGame places it: its top just over the start.
        rf::GameObject& pole = rf::GameObject::Create("Pole");
        pole.GetTransform().SetPosition({0, -153.5f, 0});
        pole.GetTransform().SetLocalScale({0.7f, 150, 0.7f});
        const Course c = Build(map);
        EXPECT_GT(c.rings, 0) << map;
        EXPECT_EQ(c.finishes, 1) << map;
        // The tower ends at its finish: the pole keeps its top and stops there.
        const rf::Transform& p = pole.GetTransform();
        EXPECT_NEAR(p.Position().y + p.LocalScale().y, -3.5f, 1e-3f) << map;
        EXPECT_NEAR(p.Position().y - p.LocalScale().y, c.finishY, 1e-3f) << map;
        EXPECT_GE(c.platforms, 1) << map;  // the start platform gives the first colour
        EXPECT_TRUE(c.fair) << map;
        EXPECT_LT(c.gravity.y, -20.f) << map;  // each map sets it as its data
        EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 0) << map;
        courses[map] = c;
    }
    EXPECT_EQ(courses["MapTutorial"].neutral, courses["MapTutorial"].segments);
    EXPECT_EQ(courses["Map1"].colors.size(), 1u);
    EXPECT_EQ(courses["Map9"].colors.size(), 3u);
    EXPECT_EQ(courses["Map9"].neutral, 0);
    // Harder with the number: more rings and colours, a smaller share of neutral segments. The
    // random tower (Map5) is left out of the comparison.
    const char* ordered[] = {"Map1", "Map2", "Map3", "Map4", "Map6", "Map7", "Map8", "Map9"};
    for (std::size_t i = 1; i < std::size(ordered); ++i) {
        const Course& a = courses[ordered[i - 1]];
        const Course& b = courses[ordered[i]];
        EXPECT_GT(b.rings, a.rings) << ordered[i];
        EXPECT_GE(b.colors.size(), a.colors.size()) << ordered[i];
        EXPECT_LE(b.neutral * a.segments, a.neutral * b.segments) << ordered[i];
    }
}

// The joined entry is a line of the build list, not a file: each scene it names is a whole map.
TEST_F(LevelTest, TheJoinedEntryNamesShippedMapsAndNoFile) {
    rf::test::TestEngine t;
    EXPECT_GE(rf::SceneManager::BuildIndexOf("Map8;Map9"), 0);
    EXPECT_FALSE(rf::Assets::FindFile("scenes/Map8;Map9", {".scene.json"}));
    for (const char* piece : {"Map8", "Map9"}) {
        rf::Scene& s = rf::SceneManager::LoadSceneNow(piece, rf::LoadSceneMode::Additive);
        EXPECT_NE(s.Roots().front()->GetComponent<MapConfig>(), nullptr) << piece;
    }
}

TEST(CoursePaintPatterns, PatternsAndColoursByCellValue) {
    EXPECT_EQ(CoursePaint::ParsePattern("0,1, 2;-1,x"), (std::vector<int>{0, 1, 2, -1, -1}));
    rf::test::TestEngine t;
    rf::GameObject& rings = rf::GameObject::Create("Rings");
    rings.SetActive(false);
    auto& spawner = rings.AddComponent<MatrixUnitSpawner>();
    spawner.unitPrefab =
        rf::Ref<rf::GameObject>(&rf::Assets::Load<rf::Template>("templates/Ring")->Root());
    spawner.unitRowIntervel = {0, -4, 0};
    spawner.autoDestroyGameObject = spawner.autoDestroySpawner = false;
    spawner.SetMatrix("1\n2\n3");
    auto& paint = rings.AddComponent<CoursePaint>();
    paint.segmentPatterns = {"2,2", "-1,0,1,2,-1,0"};
    paint.overrideSpin = true;
    paint.spinSpeed = {10, 20};
    rings.SetActive(true);
    spawner.SpawnUnits();
    std::vector<std::vector<int>> colors;
    for (auto* ring : rf::FindObjectsOfType<ColorBlockGroup>()) {
        EXPECT_EQ(ring->rotatorEulerSpeedZ.minValue, 10.f);
        std::vector<int> c;
        for (auto* s : ring->GetGameObject().GetComponentsInChildren<ColorBlockGround>(true))
            c.push_back(s->skinId);
        colors.push_back(c);
    }
    ASSERT_EQ(colors.size(), 3u);
    // Value 3 wraps to the first pattern; a short pattern leaves the other segments as they were.
    EXPECT_EQ(colors[0], (std::vector<int>{2, 2, 2, -1, 1, 2}));
    EXPECT_EQ(colors[1], (std::vector<int>{-1, 0, 1, 2, -1, 0}));
    EXPECT_EQ(colors[2], colors[0]);
}

}  // namespace
}  // namespace ringfall
