// The square spawner, the authoring helper, the gizmo marker and the sector mesh.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/GizmosDrawer.h"
#include "game/level/MapGenerateHelper.h"
#include "game/level/Sector.h"
#include "game/level/SquareUnitSpawner.h"

namespace ringfall {
namespace {

using leveltest::MakeObject;
using leveltest::MakeTemplate;
using leveltest::Near;

/// The units a spawn left at the top level, in creation order.
std::vector<rf::GameObject*> Units() {
    // The pointers are borrowed from the scene. The template is named "Unit" without the suffix,
    // so it is not counted, and a unit that still has a parent would be missed because only the
    // roots are searched.
    std::vector<rf::GameObject*> out;
    for (auto& root : rf::SceneManager::ActiveScene().Roots())
        if (root->Name() == "Unit(Clone)" && !root->IsDestroyQueued()) out.push_back(root.get());
    return out;
}

struct GridCase {
    const char* name;
    int row, column;
    glm::vec3 interval;
    glm::vec3 spawnerEuler;
    float spawnerScale;
    // May list fewer than count: the default case gives 6 of 25, and the sixth shows the change to
    // the next row.
    std::vector<glm::vec3> firstPositions;  // in creation order
    std::size_t count;
};

class SquareGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(SquareGrid, PositionsAndOrder) {
    const GridCase& c = GetParam();
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    rf::GameObject& holder = MakeObject("Spawner");
    // Turn and scale are set before the spawn, because the cell positions are taken through the
    // spawner's transform.
    holder.GetTransform().SetEulerAngles(c.spawnerEuler);
    holder.GetTransform().SetLocalScale(glm::vec3(c.spawnerScale));
    auto& s = holder.AddComponent<SquareUnitSpawner>();
    s.unitPrefab = rf::Ref<rf::GameObject>(&prefab);
    s.row = c.row;
    s.column = c.column;
    s.unitPositionIntervel = c.interval;
    s.SpawnUnits();
    const auto units = Units();
    // Stops the test on a wrong number, since the loop below indexes units by the expected
    // positions.
    ASSERT_EQ(units.size(), c.count);
    for (std::size_t i = 0; i < c.firstPositions.size(); ++i)
        EXPECT_TRUE(Near(units[i]->GetTransform().Position(), c.firstPositions[i])) << i;
    // Although a unit is made under the spawner, it ends up active and without a parent, so that
    // it outlives the spawner.
    for (auto* u : units) {
        EXPECT_TRUE(u->ActiveSelf());
        EXPECT_EQ(u->Parent(), nullptr);
    }
}

// CrossedAxesAndRise uses three different steps to tell the axes apart: x starts at -(3 * 3) / 2 =
// -4.5 and z at -(2 * 1) / 2 = -1. In TurnedWithTheSpawner the local cell (-1, 0, -0.5) lands on
// (-0.5, 0, 1). A zero or negative count gives no cells. The lambda makes test names from the case
// names, which therefore have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SquareGrid,
    ::testing::Values(
        GridCase{"Defaults",
                 5,
                 5,
                 {1.5f, 0, 1.5f},
                 {0, 0, 0},
                 1,
                 {{-3.75f, 0, -3.75f},
                  {-2.25f, 0, -3.75f},
                  {-0.75f, 0, -3.75f},
                  {0.75f, 0, -3.75f},
                  {2.25f, 0, -3.75f},
                  {-3.75f, 0, -2.25f}},
                 25},
        GridCase{"CrossedAxesAndRise",
                 2,
                 3,
                 {1, 2, 3},
                 {0, 0, 0},
                 1,
                 {{-4.5f, 0, -1},
                  {-1.5f, 0, -1},
                  {1.5f, 0, -1},
                  {-4.5f, 2, 0},
                  {-1.5f, 2, 0},
                  {1.5f, 2, 0}},
                 6},
        // A quarter turn about y carries +x onto -z and +z onto +x.
        GridCase{"TurnedWithTheSpawner",
                 1,
                 2,
                 {1, 0, 1},
                 {0, 90, 0},
                 1,
                 {{-0.5f, 0, 1}, {-0.5f, 0, 0}},
                 2},
        GridCase{
            "ScaledWithTheSpawner", 1, 2, {1, 0, 1}, {0, 0, 0}, 2, {{-2, 0, -1}, {0, 0, -1}}, 2},
        GridCase{"NoRows", 0, 5, {1, 0, 1}, {0, 0, 0}, 1, {}, 0},
        GridCase{"NegativeColumns", 3, -1, {1, 0, 1}, {0, 0, 0}, 1, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the order of its calls and whether the unit was still under the spawner.
class OrderInitializer final : public rf::Component, public ISquareUnitInitializer {
public:
    void InitUnit(SquareUnitSpawner& spawner, rf::GameObject& unit) override {
        // Leaves the suffix "!detached" if the unit no longer hangs under the spawner, so one
        // comparison of the log checks both order and parent.
        log->push_back(tag + std::to_string(unit.InstanceId()) +
                       (unit.Parent() == &spawner.GetGameObject() ? "" : "!detached"));
    }
    std::string tag;
    // Borrowed; has to be set before the spawn, since InitUnit does not check it.
    std::vector<std::string>* log = nullptr;
};

TEST(SquareSpawner, InitializersRunPerUnitInOrderBeforeTheUnitIsDetached) {
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    rf::GameObject& holder = MakeObject("Spawner");
    std::vector<std::string> log;
    for (const char* tag : {"A", "B"}) {
        // Added in the order A, B, which is the order the spawner must call them in for each unit.
        auto& init = holder.AddComponent<OrderInitializer>();
        init.tag = tag;
        init.log = &log;
    }
    auto& s = holder.AddComponent<SquareUnitSpawner>();
    s.unitPrefab = rf::Ref<rf::GameObject>(&prefab);
    s.row = 1;
    s.column = 2;
    s.SpawnUnits();
    const auto units = Units();
    ASSERT_EQ(units.size(), 2u);
    const std::string u0 = std::to_string(units[0]->InstanceId());
    const std::string u1 = std::to_string(units[1]->InstanceId());
    // The first unit passes through both initializers before the second unit gets its first, and
    // no entry carries the suffix.
    EXPECT_EQ(log, (std::vector<std::string>{"A" + u0, "B" + u0, "A" + u1, "B" + u1}));
}

TEST(SquareSpawner, SpawnerGoesAfterOneSecondAndASecondCallBuildsAnotherGrid) {
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    rf::GameObject& holder = MakeObject("Spawner");
    // Turns false once the object is destroyed, which a raw pointer could not show.
    rf::Ref<rf::GameObject> spawnerObject(&holder);
    auto& s = holder.AddComponent<SquareUnitSpawner>();
    s.unitPrefab = rf::Ref<rf::GameObject>(&prefab);
    s.row = 2;
    s.column = 2;
    s.spawnOnStart = true;
    // The first step runs the spawn asked for by spawnOnStart: 2 * 2 = 4 units.
    t.Step();
    EXPECT_EQ(Units().size(), 4u);
    t.RunFor(0.5);
    // The spawner is still there, waiting for its removal, so a second call works and puts four
    // more units on the same places.
    s.SpawnUnits();
    const auto units = Units();
    ASSERT_EQ(units.size(), 8u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(
            Near(units[i]->GetTransform().Position(), units[i + 4]->GetTransform().Position()));
    // About 0.95 s after the first spawn the spawner still exists, and 0.1 s later it is gone. The
    // second call did not extend its life, or it would have lasted until about 1.5 s.
    t.RunFor(0.45);
    EXPECT_TRUE(spawnerObject);
    t.RunFor(0.1);
    EXPECT_FALSE(spawnerObject);
    EXPECT_EQ(Units().size(), 8u);
}

TEST(SquareSpawner, AnEmptyGridStillRemovesTheSpawnerAndAMissingTemplateDoesNot) {
    rf::test::TestEngine t;
    rf::GameObject& empty = MakeObject("Empty");
    rf::Ref<rf::GameObject> emptyRef(&empty);
    auto& e = empty.AddComponent<SquareUnitSpawner>();
    e.row = 0;
    e.SpawnUnits();  // no template needed for no cell
    rf::GameObject& missing = MakeObject("Missing");
    rf::Ref<rf::GameObject> missingRef(&missing);
    // No template is set here, but there are cells to fill: this logs an error and does not
    // schedule the spawner's removal.
    missing.AddComponent<SquareUnitSpawner>().SpawnUnits();
    t.RunFor(1.1);
    EXPECT_FALSE(emptyRef);
    EXPECT_TRUE(missingRef);
    // Exactly one error, so the empty grid above logged none.
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 1);
    EXPECT_TRUE(Units().empty());
}

TEST(SquareSpawner, PreviewSpheresOfTheGrid) {
    rf::test::TestEngine t;
    rf::GameObject& holder = MakeObject("Spawner", {0, 0, 10});
    auto& s = holder.AddComponent<SquareUnitSpawner>();
    s.row = 1;
    s.column = 2;
    rf::GizmoRecorder record;
    rf::Gizmos::RunPasses();
    EXPECT_TRUE(record.Items().empty());  // the general pass draws only in a stopped game
    // The selection pass draws even in a running game, in its own colour.
    rf::Gizmos::Select(holder);
    rf::Gizmos::RunPasses();
    ASSERT_EQ(record.Items().size(), 2u);
    EXPECT_EQ(record.Items()[0].color, s.unitDrawColorSelected);
    // With the default step of 1.5, two columns start at x = -1.5, so the second sphere is at x =
    // 0. One row puts z at 10 - 1.5 / 2 = 9.25.
    EXPECT_TRUE(Near(record.Items()[1].center, {0, 0, 10 - 0.75f}));
    rf::Gizmos::SetPlaying(false);
    // The recorder collects across passes; without this the two spheres from before would be
    // counted again.
    record.Clear();
    rf::Gizmos::RunPasses();
    // Two spheres from the general pass and two from the selection pass. The general ones come
    // first, hence the plain colour of item 0.
    ASSERT_EQ(record.Items().size(), 4u);
    EXPECT_EQ(record.Items()[0].color, s.unitDrawColor);
    EXPECT_EQ(record.Items()[0].radius, s.unitDrawRadius);
    // Playing state and selection are static, so they are put back for the tests that follow.
    rf::Gizmos::SetPlaying(true);
    rf::Gizmos::ClearSelection();
}

// One way of spawning at the cursor. The world field is the place expected of the copy, while the
// marker's place follows from withDefaultParent alone.
struct HelperCase {
    const char* name;
    bool withDefaultParent;
    int explicitParent;  // 0: the default (SpawnUnit(index)), 1: a parent at (0, 5, 0), 2: none
    glm::vec3 world;
    bool parentedToDefault;
};

class AuthoringHelper : public ::testing::TestWithParam<HelperCase> {};

TEST_P(AuthoringHelper, SpawnsAtTheCursor) {
    const HelperCase& c = GetParam();
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    rf::GameObject& parent = MakeObject("Parent", {10, 0, 0});
    rf::GameObject& other = MakeObject("Other", {0, 5, 0});
    auto& h = MakeObject("Helper").AddComponent<MapGenerateHelper>();
    h.itemPrefabs = {rf::Ref<rf::GameObject>(&prefab)};
    h.localCursor = {1, 2, 3};
    if (c.withDefaultParent) h.spawnForParent = rf::Ref<rf::GameObject>(&parent);
    // The cursor is local to the default parent at (10, 0, 0), and without one it is already a
    // world position.
    const glm::vec3 marker = c.withDefaultParent ? glm::vec3(11, 2, 3) : glm::vec3(1, 2, 3);
    EXPECT_TRUE(Near(h.worldCursor(), marker));
    // Leaving the parent out and passing nullptr are different requests: the first takes the
    // default parent, the second asks for the top level.
    rf::GameObject* copy = c.explicitParent == 0   ? h.SpawnUnit(0)
                           : c.explicitParent == 1 ? h.SpawnUnit(0, &other.GetTransform())
                                                   : h.SpawnUnit(0, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Near(copy->GetTransform().Position(), c.world));
    rf::GameObject* expectedParent = c.explicitParent == 1 ? &other
                                     : c.parentedToDefault ? &parent
                                                           : nullptr;
    EXPECT_EQ(copy->Parent(), expectedParent);
    // Under either parent the cursor becomes the local position, so (0, 5, 0) + (1, 2, 3) gives
    // the (1, 7, 3) of ExplicitParent.
    if (expectedParent) {
        EXPECT_TRUE(Near(copy->GetTransform().LocalPosition(), {1, 2, 3}));
    }
    // An explicit parent moves the copy but not the marker: in ExplicitParent the copy is at (1,
    // 7, 3) and the marker at (11, 2, 3).
    rf::GizmoRecorder record;
    rf::Gizmos::RunPasses();
    ASSERT_EQ(record.Items().size(), 1u);  // the cursor marker stays where the cursor is
    EXPECT_TRUE(Near(record.Items()[0].center, marker));
    EXPECT_EQ(record.Items()[0].radius, 0.25f);
    EXPECT_EQ(record.Items()[0].color, glm::vec4(0, 0, 0, 1));
}

// ExplicitNone still has a default parent set, yet the copy lands on (1, 2, 3) and not on (11, 2,
// 3): with no parent the cursor values are used as world coordinates.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthoringHelper,
    ::testing::Values(HelperCase{"NoParentWorldCursor", false, 0, {1, 2, 3}, false},
                      HelperCase{"DefaultParent", true, 0, {11, 2, 3}, true},
                      HelperCase{"ExplicitParent", true, 1, {1, 7, 3}, false},
                      HelperCase{"ExplicitNone", true, 2, {1, 2, 3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AuthoringHelperPalette, AfterAResetEverySpawnFailsOutOfRange) {
    rf::test::TestEngine t;
    rf::GameObject& prefab = MakeTemplate("Unit");
    auto& h = MakeObject("Helper").AddComponent<MapGenerateHelper>();
    // The second entry exists but refers to nothing, which tells the two failures apart: a bad
    // entry throws invalid_argument, an index outside the list out_of_range.
    h.itemPrefabs = {rf::Ref<rf::GameObject>(&prefab), rf::Ref<rf::GameObject>()};
    EXPECT_THROW(h.SpawnUnit(1), std::invalid_argument);  // an empty entry
    EXPECT_THROW(h.SpawnUnit(-1), std::out_of_range);
    // Empties the palette, so even index 0 is outside it.
    h.Reset();
    EXPECT_TRUE(h.itemPrefabs.empty());
    EXPECT_THROW(h.SpawnUnit(0), std::out_of_range);
    // A component as template: its object is copied, nothing is returned.
    EXPECT_EQ(MapGenerateHelper::InstantiatePrefab(&prefab.GetTransform(), nullptr), nullptr);
    // The one unit comes from the call just above; the calls that threw left no copy behind.
    EXPECT_EQ(Units().size(), 1u);
}

TEST(GizmoMarker, RemovesItselfInTheGameAndDrawsInTheLayer) {
    rf::test::TestEngine t;
    rf::GameObject& o = MakeObject("Marked");
    o.AddComponent<GizmosDrawer>();
    // The drawer takes itself off in a running game; the object that carried it stays.
    t.Step();
    EXPECT_EQ(o.GetComponent<GizmosDrawer>(), nullptr);
    EXPECT_NE(rf::GameObject::Find("Marked"), nullptr);

    rf::Gizmos::SetEnabled(true);
    // The expected center is in world space. Sphere rows check radius and cube rows check size;
    // the unused one is zero.
    struct Case {
        GizmosDrawer::GizmosType type;
        bool applyRotation;
        glm::vec3 offset;
        glm::vec3 center;
        float radius;
        glm::vec3 size;
    };
    // The object: at (0, 0, 5), turned a quarter about y (+x onto -z), scaled by 3.
    const Case cases[] = {
        {GizmosDrawer::GizmosType::Sphere, true, {1, 0, 0}, {0, 0, 2}, 1, {}},
        {GizmosDrawer::GizmosType::Cube, true, {0, 0, 0}, {0, 0, 5}, 0, {6, 4, -2}},
        {GizmosDrawer::GizmosType::Cube, false, {0, 0, 0}, {0, 0, 5}, 0, {2, 4, 6}},
        {GizmosDrawer::GizmosType(7), true, {0, 0, 0}, {}, 0, {}},
    };
    // For the sphere, the offset (1, 0, 0) is scaled to 3 and turned onto -z, giving z = 5 - 3 =
    // 2. The cube's size is (1, 2, 3) * 2 = (2, 4, 6), and turning it as a vector gives (6, 4,
    // -2), hence the negative side. The object's own scale of 3 does not enter the size.
    rf::GameObject& m = MakeObject("Marker", {0, 0, 5});
    m.GetTransform().SetEulerAngles({0, 90, 0});
    m.GetTransform().SetLocalScale(glm::vec3(3));
    auto& d = m.AddComponent<GizmosDrawer>();
    d.scale = 2;
    d.cubeSize = {1, 2, 3};
    // Selected so that both passes draw: item 0 comes from the general pass and item 1 from the
    // selection pass.
    rf::Gizmos::Select(m);
    for (const Case& c : cases) {
        d.gizmosType = c.type;
        d.applyRotation = c.applyRotation;
        d.offset = c.offset;
        // A recorder per case, so that its items start empty.
        rf::GizmoRecorder record;
        rf::Gizmos::RunPasses();
        if (c.type != GizmosDrawer::GizmosType::Sphere &&
            c.type != GizmosDrawer::GizmosType::Cube) {
            EXPECT_TRUE(record.Items().empty());
            EXPECT_EQ(rf::Gizmos::Color(), d.selectedColor);  // the colour is set anyway
            continue;
        }
        ASSERT_EQ(record.Items().size(), 2u);
        for (const rf::GizmoItem& item : record.Items()) {
            EXPECT_TRUE(Near(item.center, c.center));
            EXPECT_NEAR(item.radius, c.radius, 1e-5f);
            EXPECT_TRUE(Near(item.size, c.size));
        }
        EXPECT_EQ(record.Items()[0].color, d.gizmosColor);
        EXPECT_EQ(record.Items()[1].color, d.selectedColor);
        EXPECT_TRUE(record.Items()[1].selected);
    }
    // Selection and the enabled switch are static and would otherwise carry over into later tests.
    rf::Gizmos::ClearSelection();
    rf::Gizmos::SetEnabled(false);
}

// Each step of the arc has an outer and an inner vertex, so n segments give 2 * (n + 1) vertices
// and 6 * n indices: 60 give 122 and 360. A negative count behaves like 0 and leaves the first
// pair without triangles.
TEST(SectorMesh, Shapes) {
    struct Case {
        const char* name;
        float radius, inner, angle;
        int segments;
        std::size_t vertices, indices;
    };
    const Case cases[] = {
        {"Defaults", 6, 3, 360, 60, 122, 360}, {"QuarterOneSegment", 6, 3, 90, 1, 4, 6},
        {"NoSegments", 6, 3, 90, 0, 2, 0},     {"NegativeSegments", 6, 3, 90, -5, 2, 0},
        {"PieSlice", 6, 0, 45, 3, 8, 18},      {"ZeroOuterRadius", 0, 0, 90, 2, 6, 12}};
    for (const Case& c : cases) {
        const rf::Mesh mesh = Sector::BuildSectorMesh(c.radius, c.inner, c.angle, c.segments);
        EXPECT_EQ(mesh.Vertices().size(), c.vertices) << c.name;
        EXPECT_EQ(mesh.Triangles().size(), c.indices) << c.name;
        ASSERT_EQ(mesh.UVs().size(), c.vertices) << c.name;
        // Matters for ZeroOuterRadius: a plain division by the radius would produce NaN here.
        for (const glm::vec2& uv : mesh.UVs())
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << c.name;
        for (const glm::vec3& v : mesh.Vertices()) EXPECT_EQ(v.y, 0.f) << c.name;
    }
    // The arc starts on +z and turns towards +x, with the outer vertex before the inner. The
    // texture follows the position, with 0.5 as the middle: the inner vertex at z = 3 of radius 6
    // gets 0.5 + 3 / 12 = 0.75.
    const rf::Mesh quarter = Sector::BuildSectorMesh(6, 3, 90, 1);
    const std::vector<glm::vec3> v{{0, 0, 6}, {0, 0, 3}, {6, 0, 0}, {3, 0, 0}};
    const std::vector<glm::vec2> uv{{0.5f, 1}, {0.5f, 0.75f}, {1, 0.5f}, {0.75f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(quarter.Vertices()[i], v[i])) << i;
        EXPECT_TRUE(Near(glm::vec3(quarter.UVs()[i], 0), glm::vec3(uv[i], 0))) << i;
    }
    // Two triangles per segment share the edge between vertices 0 and 3. The order inside a
    // triangle sets which side faces up, so it is compared exactly.
    EXPECT_EQ(quarter.Triangles(), (std::vector<std::uint32_t>{0, 3, 1, 2, 3, 0}));
    const rf::Mesh ring = Sector::BuildSectorMesh(6, 3, 360, 60);
    // Index 120 = 2 * 60 is the last outer vertex. The full ring repeats its first pair instead of
    // sharing it, and the tolerance allows for rounding in the angles.
    EXPECT_TRUE(Near(ring.Vertices().front(), ring.Vertices()[120], 1e-4f));  // closes
    const rf::Mesh pie = Sector::BuildSectorMesh(6, 0, 45, 3);
    // Odd indices are the inner vertices; an inner radius of 0 puts them at the centre.
    for (std::size_t i = 1; i < pie.Vertices().size(); i += 2)
        EXPECT_TRUE(Near(pie.Vertices()[i], glm::vec3(0)));
}

TEST(SectorMesh, OneMeshFollowsTheSettingsEveryFrame) {
    rf::test::TestEngine t;
    rf::GameObject& o = MakeObject("Sector");
    auto& filter = o.AddComponent<rf::MeshFilter>();
    o.AddComponent<rf::MeshRenderer>();
    auto& sector = o.AddComponent<Sector>();
    t.Step();
    // Kept to compare identity later: the mesh must stay the same object while its contents
    // change.
    const rf::Mesh* mesh = filter.SharedMesh().get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices().size(), 122u);
    sector.Segments = 4;
    sector.angleDegree = 90;
    t.Step();
    EXPECT_EQ(filter.SharedMesh().get(), mesh);  // refilled, not replaced
    // Four segments give 2 * (4 + 1) = 10 vertices, so nothing of the old 122 remains.
    EXPECT_EQ(mesh->Vertices().size(), 10u);
    EXPECT_TRUE(Near(mesh->Vertices()[0], {0, 0, 6}));

    MakeObject("Bare").AddComponent<Sector>();  // no mesh holder: a warning, no fault
    // Two frames but one warning: the missing holder is not reported anew every frame.
    t.Step(2);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace ringfall
