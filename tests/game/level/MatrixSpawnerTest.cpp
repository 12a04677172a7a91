/*
 * Exercises the matrix spawner from text parsing through to finished units. A matrix text, or the
 * text a provider component supplies, becomes a flat value array plus row and column counts.
 * SpawnUnits then walks that grid, makes units through the template or a factory, hands them to
 * the object's initializers and reports cells to a listener. Most spawner tests start a TestEngine
 * first, configure the component while its holder is inactive, and then activate the holder,
 * because settings must be in place before the creation hook runs. Later tests cover scene files,
 * the stack provider with its limits, and the gizmo preview.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/render/Gizmos.h"
#include "game/level/MatrixProviders.h"
#include "game/level/MatrixUnitSpawner.h"

namespace ringfall {
namespace {

using leveltest::MakeObject;
using leveltest::MakeTemplate;
using leveltest::Near;

// One parser input with its expected result. The values are flat and row after row, and their
// number need not equal rows times columns: "1,2,3\n4" yields 2 rows of width 1 but keeps four
// values.
struct ParseCase {
    const char* name;
    const char* text;
    int rows;
    int columns;
    std::vector<int> values;
};

class MatrixParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MatrixParse, ValuesRowsAndColumns) {
    const ParseCase& c = GetParam();
    // Starting at -1 proves that the parser writes both outputs even for empty text, where it must
    // report a 1 by 1 grid holding a single zero.
    int rows = -1, columns = -1;
    EXPECT_EQ(MatrixUnitSpawner::MatrixString2Arr(c.text, rows, columns), c.values);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(columns, c.columns);
}

// These cases pin the tolerant reading rules. Comma, semicolon, space and line feed all end a
// cell, so the two neighbouring separators in "1, 2" enclose an empty cell that reads 0. Text that
// is not a plain int, such as 2.5, 1e3 or 99999999999, also reads 0 instead of failing. The column
// count comes from the last line, which is why "1\n2,3,4" is 2 by 3 with four values.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixParse,
    ::testing::Values(
        ParseCase{"TwoLines", "1,0,2\n0,3,0", 2, 3, {1, 0, 2, 0, 3, 0}},
        ParseCase{
            "CarriageReturnsAndOuterSpaces", "  1,0,2\r\n0,3,0\r\n ", 2, 3, {1, 0, 2, 0, 3, 0}},
        ParseCase{"CommaAndSpaceMakeAnEmptyCell", "1, 2", 1, 3, {1, 0, 2}},
        ParseCase{"EveryKindOfSeparator", "1;2 3,4", 1, 4, {1, 2, 3, 4}},
        ParseCase{"Empty", "", 1, 1, {0}}, ParseCase{"WhiteSpaceOnly", " \n\t ", 1, 1, {0}},
        ParseCase{"NotANumber", "x 7", 1, 2, {0, 7}},
        ParseCase{"SignsFractionsAndRange", "-4,+6,2.5,99999999999,1e3", 1, 5, {-4, 6, 0, 0, 0}},
        ParseCase{"UnequalLinesTakeTheLastLinesWidth", "1,2,3\n4", 2, 1, {1, 2, 3, 4}},
        ParseCase{"ShorterLinesFirst", "1\n2,3,4", 2, 3, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

/// A spawner on an inactive object, set up before its creation hook runs.
MatrixUnitSpawner& MakeSpawner(rf::GameObject& object, rf::GameObject* prefab,
                               const std::string& matrix) {
    // Deactivating first delays the creation hook, so a test can still set fields and add
    // providers or initializers after this returns. The caller has to activate the object itself.
    object.SetActive(false);
    auto& s = object.AddComponent<MatrixUnitSpawner>();
    // The prefab may be null, which the tests use for spawners that have a factory, hold no filled
    // cells or merely compute positions.
    s.unitPrefab = rf::Ref<rf::GameObject>(prefab);
    s.SetMatrix(matrix);
    return s;
}

struct SpawnRecord {
    int row, column, value;
    rf::GameObject* unit;
    glm::vec3 position;
};

TEST(MatrixSpawner, VisitsEveryCellInOrderAndMakesUnitsForNonZeroValues) {
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    rf::GameObject& holder = MakeObject("Spawner", {10, 0, 0});
    auto& s = MakeSpawner(holder, &prefab, "1,0,2\n0,3,0");
    s.unitRowIntervel = {0, -2, 0};
    s.unitColumnIntervel = {1, 0, 0};
    holder.SetActive(true);
    std::vector<SpawnRecord> events;
    // The listener is called for zero cells too, with a null unit, so six events are expected from
    // a matrix with three filled cells.
    s.UnitSpawnListener().Add([&](MatrixUnitSpawner&, rf::GameObject* unit, int v, glm::vec3 p) {
        events.push_back({0, 0, v, unit, p});
    });
    s.SpawnUnits();
    ASSERT_EQ(events.size(), 6u);
    const int values[] = {1, 0, 2, 0, 3, 0};
    // Row-major order lets the index give the cell: event 4 is row 1, column 1, so it holds value
    // 3 and lies at (10 + 1, -2, 0).
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(events[i].value, values[i]) << i;
        EXPECT_EQ(events[i].unit != nullptr, values[i] != 0) << i;
        EXPECT_TRUE(Near(events[i].position, glm::vec3(10 + i % 3, -2 * (i / 3), 0))) << i;
    }
    for (const auto& e : events) {
        if (!e.unit) continue;
        EXPECT_EQ(e.unit->Name(), "Unit(Clone)");
        EXPECT_TRUE(e.unit->ActiveSelf());  // made from an inactive template
        // Units are made as root objects instead of children of the holder, so they can outlive it
        // when cleanup destroys it.
        EXPECT_EQ(e.unit->Parent(), nullptr);
        EXPECT_TRUE(Near(e.unit->GetTransform().Position(), e.position));
    }
}

TEST(MatrixSpawner, CellPositionsFollowTheSpawnersTransform) {
    rf::test::TestEngine t;
    rf::GameObject& holder = MakeObject("Spawner");
    auto& s = MakeSpawner(holder, nullptr, "");
    s.unitRowIntervel = {0, 0, 2};
    s.unitColumnIntervel = {1.5f, 0, 0};
    holder.SetActive(true);
    // Row 1 adds one row interval (0, 0, 2) and column 2 adds two column intervals (3, 0, 0),
    // giving (3, 0, 2) while the holder still has its default transform.
    EXPECT_TRUE(Near(s.GetUnitPosition(1, 2), {3, 0, 2}));
    s.startLocalPosition = {0, 1, 0};
    holder.GetTransform().SetPosition({5, 0, 0});
    holder.GetTransform().SetEulerAngles({0, 90, 0});  // +z turns onto +x
    holder.GetTransform().SetLocalScale(glm::vec3(2));
    // The local point is (3, 1, 2) with the start position included. Scale 2 makes it (6, 2, 4),
    // the quarter turn makes it (4, 2, -6), and the holder's position adds 5 to x. Applying the
    // scale or turn to the intervals alone would leave the start position wrong.
    EXPECT_TRUE(Near(s.GetUnitPosition(1, 2), {5 + 4, 2, -6}));
}

TEST(MatrixSpawner, RandomStartOffsetIsKeptFromATenthOfAUnit) {
    rf::test::TestEngine t;
    struct Case {
        float x;
        bool kept;
    };
    for (Case c : {Case{0.05f, false}, Case{0.1f, true}}) {
        rf::GameObject& holder = MakeObject("Spawner");
        auto& s = MakeSpawner(holder, nullptr, "1");
        // Equal minimum and maximum take the chance out of the random offset, so the result can be
        // compared exactly. An offset of 0.05 is dropped to zero while 0.1, right on the
        // threshold, is kept.
        s.startPostionRandomOffsetMin = s.startPostionRandomOffsetMax = {c.x, 0, 0};
        holder.SetActive(true);
        const glm::vec3 expected = c.kept ? glm::vec3(c.x, 0, 0) : glm::vec3(0);
        EXPECT_TRUE(Near(s.StartPositionOffset(), expected)) << c.x;
        EXPECT_TRUE(Near(s.GetUnitPosition(0, 0), expected)) << c.x;
        // An authoring preview of the stopped game ignores the offset.
        rf::Gizmos::SetPlaying(false);
        EXPECT_TRUE(Near(s.GetUnitPosition(0, 0), glm::vec3(0))) << c.x;
        // The playing state is set through a static call and would carry over into the next case,
        // whose first position check relies on the offset being applied.
        rf::Gizmos::SetPlaying(true);
    }
}

// The two flags choose what disappears after a spawn. When both are set, the object still has to
// survive for about a second, so the object flag is tested first below.
struct CleanupCase {
    const char* name;
    bool autoDestroyGameObject;
    bool autoDestroySpawner;
};

class MatrixCleanup : public ::testing::TestWithParam<CleanupCase> {};

// Records each unit it initialises.
class CountingInitializer final : public rf::Component, public IUnitInitializer {
public:
    void InitUnit(MatrixUnitSpawner&, rf::GameObject&, int value) override {
        values.push_back(value);
    }
    std::vector<int> values;
};

TEST_P(MatrixCleanup, AfterASpawn) {
    const CleanupCase& c = GetParam();
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    rf::GameObject& holder = MakeObject("Spawner");
    auto& s = MakeSpawner(holder, &prefab, "");
    auto& raw = holder.AddComponent<MatrixUnitSpawnerRaw>();
    raw.rawMatrix = "1 1";
    auto& init = holder.AddComponent<CountingInitializer>();
    s.autoDestroyGameObject = c.autoDestroyGameObject;
    s.autoDestroySpawner = c.autoDestroySpawner;
    s.spawnOnStart = true;
    holder.SetActive(true);
    // Weak handles are taken because cleanup may destroy what the plain references point to. A
    // handle turns false once its target is gone, whereas using the reference then would be
    // invalid.
    rf::Ref<rf::GameObject> object(&holder);
    rf::Ref<MatrixUnitSpawner> spawner(&s);
    rf::Ref<rf::Component> provider(&raw), initializer(&init);

    t.Step();  // first frame: refresh from the provider and spawn
    // Units are counted by clone name across the whole engine, so the count does not depend on the
    // spawner, which may already be destroyed.
    auto countUnits = [] {
        int n = 0;
        for (auto* tr : rf::FindObjectsOfType<rf::Transform>())
            n += tr->GetGameObject().Name() == "Unit(Clone)";
        return n;
    };
    EXPECT_EQ(countUnits(), 2);
    if (c.autoDestroyGameObject) {
        // The two runs bracket the delay of one second: the object is still there after 0.9 and
        // gone after a further 0.15.
        t.RunFor(0.9);
        EXPECT_TRUE(object);
        t.RunFor(0.15);
        EXPECT_FALSE(object);
    } else if (c.autoDestroySpawner) {
        EXPECT_TRUE(object);
        // The spawner, its provider and its initializer go together within the spawning frame,
        // while the object that carried them stays.
        EXPECT_FALSE(spawner);
        EXPECT_FALSE(provider);
        EXPECT_FALSE(initializer);
    } else {
        t.RunFor(1.5);
        ASSERT_TRUE(spawner);
        EXPECT_TRUE(provider);
        s.SpawnUnits();  // a second full set
        EXPECT_EQ(countUnits(), 4);
        // The matrix "1 1" has been spawned twice, once by the first frame and once by hand, so
        // the initializer has seen four ones.
        EXPECT_EQ(init.values, (std::vector<int>{1, 1, 1, 1}));
        // Leaves early because this case now has four units, and the check after the branches
        // expects two.
        return;
    }
    EXPECT_EQ(countUnits(), 2);  // the units were detached before
}

INSTANTIATE_TEST_SUITE_P(Cases, MatrixCleanup,
                         ::testing::Values(CleanupCase{"ObjectAfterOneSecond", true, true},
                                           CleanupCase{"SpawnerPartsAtOnce", false, true},
                                           CleanupCase{"Nothing", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatrixSpawner, WithoutTemplateNothingIsSpawnedAndOneErrorLogged) {
    rf::test::TestEngine t;
    rf::GameObject& holder = MakeObject("Spawner");
    auto& s = MakeSpawner(holder, nullptr, "0,1\n1,0");
    holder.SetActive(true);
    int events = 0;
    s.UnitSpawnListener().Add(
        [&](MatrixUnitSpawner&, rf::GameObject*, int, glm::vec3) { ++events; });
    // The matrix starts with a zero cell, yet no event at all is expected. The missing template
    // must therefore be noticed before the walk begins, not at the first filled cell. The second
    // call shows that the error is not logged again.
    s.SpawnUnits();
    s.SpawnUnits();
    // Runs past the one-second cleanup delay, so a refused spawn that wrongly scheduled the
    // object's removal would show up below.
    t.RunFor(1.5);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 1);
    EXPECT_TRUE(rf::GameObject::Find("Spawner"));  // not half-built, not cleaned up

    // Only zero cells need no template.
    s.SetMatrix("0 0");
    // Both cells are zero, so the walk goes ahead without a template and reports two events with
    // null units.
    s.SpawnUnits();
    EXPECT_EQ(events, 2);
}

// A spawner that could never make its cells (no template and no factory) is a broken level: the
// file that holds it does not load, and the error names the file and the component.
TEST(MatrixSpawner, AFileWithCellsButNoTemplateDoesNotLoad) {
    // Each case is a component list for the "Finish" object. What decides is whether a non-zero
    // cell exists, wherever it comes from: a provider, the saved array or the square grid's size.
    // Without such a cell, a missing template is accepted.
    struct Case {
        const char* what;
        const char* components;
        bool loads;
    } cases[] = {
        {"a map's finish without its template",
         R"({ "type": "MatrixUnitSpawner", "spawnOnStart": true },
            { "type": "MatrixUnitSpawnerIntStack", "intStack": "1" })",
         false},
        {"a saved matrix with a cell",
         R"({ "type": "MatrixUnitSpawner", "cachedMatrixArr": [0, 2], "cachedMatrixRows": 1,
              "cachedMatrixColumns": 2 })",
         false},
        {"a square grid", R"({ "type": "SquareUnitSpawner", "row": 2, "column": 1 })", false},
        {"only empty cells",
         R"({ "type": "MatrixUnitSpawner", "spawnOnStart": true },
            { "type": "MatrixUnitSpawnerRaw", "rawMatrix": "0 0\n0" })",
         true},
        {"a square grid without rows", R"({ "type": "SquareUnitSpawner", "row": 0 })", true},
        {"a template",
         R"({ "type": "MatrixUnitSpawner", "unitPrefab": "unit", "spawnOnStart": true },
            { "type": "MatrixUnitSpawnerIntStack", "intStack": "2" })",
         true},
    };
    rf::test::TestEngine t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The inactive "Unit" object comes first so that the template case can refer to it by id.
        // This also fixes the error path below: the spawner is component 0 of object 1.
        const std::string scene =
            std::string(R"({ "objects": [ { "name": "Unit", "id": "unit", "active": false },
                                         { "name": "Finish", "components": [ )") +
            c.components + " ] } ] }";
        try {
            rf::SceneManager::LoadSceneFromText("Checked.scene.json", scene,
                                                rf::LoadSceneMode::Additive);
            EXPECT_TRUE(c.loads);
            // The cases share one file name, so a scene that loaded is unloaded and a frame is run
            // before the next case.
            rf::SceneManager::UnloadScene("Checked.scene.json");
            t.Step();
        } catch (const rf::SceneError& e) {
            EXPECT_FALSE(c.loads) << e.what();
            EXPECT_EQ(std::string(e.what()),
                      "Checked.scene.json: objects[1].components[0]: has "
                      "cells to fill but no unitPrefab");
            // A refused file must leave nothing behind, not even the object whose component failed
            // the check.
            EXPECT_EQ(rf::GameObject::Find("Finish"), nullptr);
        }
    }
}

TEST(MatrixSpawner, SavedGridLongerThanItsValuesReadsZero) {
    rf::test::TestEngine t;
    rf::GameObject& holder = MakeObject("Spawner");
    auto& s = MakeSpawner(holder, nullptr, "1\n2,3,4");  // 2 x 3 over 4 values
    holder.SetActive(true);
    std::vector<int> cells;
    // The walk follows the declared 2 by 3 size, not the array length. Cells (1, 1) and (1, 2) map
    // to indices 4 and 5, past the four stored values, and must read 0.
    s.ForEachMatrix([&](int, int, int v) { cells.push_back(v); });
    EXPECT_EQ(cells, (std::vector<int>{1, 2, 3, 4, 0, 0}));
}

// Makes units only for odd values, in a named child.
class OddFactory final : public rf::Component, public IUnitFactory {
public:
    rf::GameObject* CreateUnit(MatrixUnitSpawner&, rf::GameObject*, int value,
                               const glm::vec3& position) override {
        // A null result is a legal answer from a factory: the cell stays empty, no initializer
        // runs for it, and the listener still hears about it.
        if (value % 2 == 0) return nullptr;
        rf::GameObject& o = rf::GameObject::Create("Odd" + std::to_string(value));
        o.GetTransform().SetPosition(position);
        return &o;
    }
};

// Appends its tag to a shared log for every unit.
class TaggingInitializer final : public rf::Component, public IUnitInitializer {
public:
    void InitUnit(MatrixUnitSpawner&, rf::GameObject& unit, int) override {
        log->push_back(tag + unit.Name());
    }
    std::string tag;
    // Must point to a live vector before a unit is spawned, because InitUnit writes through it
    // unchecked. The component does not own it.
    std::vector<std::string>* log = nullptr;
};

TEST(MatrixSpawner, FactoryAndInitializersOfTheObject) {
    rf::test::TestEngine t;
    rf::GameObject& holder = MakeObject("Spawner");
    auto& s = MakeSpawner(holder, nullptr, "1,2,3");  // a factory needs no template
    s.autoDestroyGameObject = false;
    s.autoDestroySpawner = false;
    // The factory replaces the template, which is why a null prefab causes no error in this test.
    holder.AddComponent<OddFactory>();
    std::vector<std::string> log;
    for (const char* tag : {"A:", "B:"}) {
        auto& init = holder.AddComponent<TaggingInitializer>();
        init.tag = tag;
        init.log = &log;
    }
    holder.SetActive(true);
    std::vector<bool> made;
    s.UnitSpawnListener().Add(
        [&](MatrixUnitSpawner&, rf::GameObject* unit, int, glm::vec3) { made.push_back(unit); });
    s.SpawnUnits();
    // Both initializers handle a unit, in the order they were added, before the next cell is made.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Odd1", "B:Odd1", "A:Odd3", "B:Odd3"}));
    EXPECT_EQ(made, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 0);
}

// A list of column heights and the matrix text it should become.
struct StackCase {
    const char* name;
    const char* heights;
    const char* matrix;
};

class IntStack : public ::testing::TestWithParam<StackCase> {};

TEST_P(IntStack, HeightsToMatrixText) {
    EXPECT_EQ(MatrixUnitSpawnerIntStack::IntStack2Matrix(GetParam().heights), GetParam().matrix);
}

// The tallest stack sets the number of rows, and a column holds 1 in row k while its height
// exceeds k. For "3,1,2", row 1 is therefore "1,0,1". Negative heights act like 0, and when no
// stack is above 0 the text is empty instead of a line of zeros. Rows end with a line feed, the
// last one included.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntStack,
    ::testing::Values(StackCase{"ThreeStacks", "3,1,2", "1,1,1\n1,0,1\n1,0,0\n"},
                      StackCase{"CommaAndSpaceGiveAnEmptyColumn", "2, 1", "1,0,1\n1,0,0\n"},
                      StackCase{"LineFeedsAndSemicolons", "1;1\n1", "1,1,1\n"},
                      StackCase{"NegativeHeight", "-1,2", "0,1\n0,1\n"},
                      StackCase{"AllZero", "0,0", ""}, StackCase{"Empty", "", ""},
                      StackCase{"NotNumbers", "a b", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatrixProviders, StacksBecomeUnitsAndTheFirstProviderWins) {
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    rf::GameObject& holder = MakeObject("Spawner");
    auto& s = MakeSpawner(holder, &prefab, "");
    auto& stack = holder.AddComponent<MatrixUnitSpawnerIntStack>();
    stack.intStack = "3,1,2";
    auto& raw = holder.AddComponent<MatrixUnitSpawnerRaw>();
    raw.rawMatrix = "1 1\n0 1";
    holder.SetActive(true);

    // The call is made on the second provider, yet the refresh takes its text from the first one
    // on the object, so adding order decides which matrix is used.
    raw.UpdateUnitSpawner();  // refreshes from the first provider, the stack
    EXPECT_EQ(s.cachedMatrixString, stack.GetMatrix());
    // The stack text ends with a line feed, which must not count as a fourth row.
    EXPECT_EQ(s.cachedMatrixRows, 3);
    int units = 0;
    s.UnitSpawnListener().Add([&](MatrixUnitSpawner&, rf::GameObject* unit, int, glm::vec3) {
        units += unit != nullptr;
    });
    // Cleanup is switched off because the spawner is needed again after the frame run below.
    s.autoDestroyGameObject = s.autoDestroySpawner = false;
    s.SpawnUnits();
    // The heights 3, 1 and 2 add up to six filled cells.
    EXPECT_EQ(units, 6);

    rf::Destroy(&stack);
    // A frame is run so that the stack is gone before the next refresh, leaving the raw provider
    // as the first.
    t.Step();
    raw.UpdateUnitSpawner();
    EXPECT_EQ(s.cachedMatrixString, "1 1\n0 1");  // the raw text, unchanged
    EXPECT_EQ(s.cachedMatrixArr, (std::vector<int>{1, 1, 0, 1}));
}

TEST(MatrixProviders, TallStacksAreCut) {
    rf::test::TestEngine t;
    const std::string text = MatrixUnitSpawnerIntStack::IntStack2Matrix("1,99999999");
    // A row ends with one line feed, so counting them gives the height actually built. The
    // oversized stack is shortened with a single warning instead of being rejected.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              MatrixUnitSpawnerIntStack::kMaxStackHeight);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 1);
}

TEST(MatrixProviders, AGridPastTheCellLimitIsRefused) {
    rf::test::TestEngine t;
    std::string heights;
    // Asks for 1000 columns of 4096 rows, over four million cells. Unlike one tall stack, this is
    // refused outright: the text comes back empty and an error is logged.
    for (int k = 0; k < 1000; ++k) heights += "4096,";
    EXPECT_EQ(MatrixUnitSpawnerIntStack::IntStack2Matrix(heights), "");
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 1);
}

TEST(MatrixSpawner, SpawnsFromASceneFileOnItsFirstFrame) {
    leveltest::AssetFolder assets(
        {{"templates/Unit.template.json", R"({"objects": [{"name": "Unit", "active": false}]})"},
         {"scenes.txt", "scenes/Map1.scene.json\n"},
         {"scenes/Map1.scene.json", R"({"objects": [
            {"name": "Previewer", "components": [{"type": "MatrixUnitSpawnerPreviewer"}]},
            {"name": "Rings", "position": [0, -5, 0], "components": [
              {"type": "MatrixUnitSpawner", "unitPrefab": {"template": "templates/Unit"},
               "unitRowIntervel": [0, -3, 0], "spawnOnStart": true},
              {"type": "MatrixUnitSpawnerIntStack", "intStack": "4"}]}]})"}});
    rf::test::TestEngine t(leveltest::Config(assets.Root()));
    rf::Scene& scene = rf::SceneManager::LoadSceneNow("Map1", rf::LoadSceneMode::Additive);
    // One frame is enough for the whole chain: the spawner takes the provider's text, parses it
    // and spawns.
    t.Step();
    EXPECT_EQ(rf::GameObject::Find("Previewer")->GetComponent<MatrixUnitSpawnerPreviewer>(),
              nullptr);  // it removed itself on creation
    std::vector<float> ys;
    for (auto& root : scene.Roots())
        if (root->Name() == "Unit(Clone)") ys.push_back(root->GetTransform().Position().y);
    // One stack of height 4 makes a single column of four rows, starting at the holder's y of -5
    // and stepping by -3. The units are looked up among the roots of the loaded scene, so they
    // must belong to the spawner's scene.
    EXPECT_EQ(ys, (std::vector<float>{-5, -8, -11, -14}));
}

TEST(MatrixSpawner, PreviewMarksNonZeroCells) {
    rf::test::TestEngine t;
    rf::GameObject& holder = MakeObject("Spawner", {0, 1, 0});
    auto& s = MakeSpawner(holder, nullptr, "1 0 2");
    s.unitColumnIntervel = {2, 0, 0};
    s.startLocalPosition = {0, 0, 1};
    holder.SetActive(true);
    // The recorder has to exist before the passes run, since it collects what they draw.
    rf::GizmoRecorder record;
    rf::Gizmos::RunPasses();
    ASSERT_EQ(record.Items().size(), 2u);
    // The zero cell draws nothing, so item 1 is column 2: two intervals of 2 along x, plus the
    // holder's y of 1 and the start position's z of 1.
    EXPECT_TRUE(Near(record.Items()[1].center, {4, 1, 1}));
    EXPECT_EQ(record.Items()[0].radius, 0.5f);
    EXPECT_EQ(record.Items()[0].color, s.unitDrawColor);

    record.Clear();
    rf::Gizmos::Select(holder);
    s.gizmosType = GizmosDrawer::GizmosType::Cube;
    holder.GetTransform().SetEulerAngles({0, 90, 0});
    rf::Gizmos::RunPasses();
    // Items 0 and 1 come from the general pass, 2 and 3 from the selected pass, and 4 is the start
    // marker.
    ASSERT_EQ(record.Items().size(), 5u);  // general pass, selected pass, start marker
    EXPECT_EQ(record.Items()[2].color, s.unitDrawColorSelected);
    // The cube's size is turned like a vector, so a quarter turn maps (1, 1, 1) to (1, 1, -1). The
    // sign is expected, not an error.
    EXPECT_TRUE(Near(record.Items()[2].size, {1, 1, -1}));
    const rf::GizmoItem& start = record.Items()[4];
    EXPECT_EQ(start.shape, rf::GizmoShape::Sphere);
    EXPECT_EQ(start.radius, MatrixUnitSpawner::kStartMarkerRadius);
    EXPECT_EQ(start.color, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(Near(start.center, {1, 1, 0}));
    // The selection is held by the Gizmos class and not by this test, so it is cleared before the
    // selected holder goes away.
    rf::Gizmos::ClearSelection();
}

}  // namespace
}  // namespace ringfall
