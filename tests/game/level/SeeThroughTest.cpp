// See-through obstacles, fades and the layer utility.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/LayerUtility.h"
#include "game/level/SeeThrough.h"

namespace ringfall {
namespace {

using leveltest::MakeObject;

// Builds a material marked as a shared asset. The tests rely on that mark: swaps and fades must
// work on a renderer's own instance and leave this object's colour and shader unchanged.
std::shared_ptr<rf::Material> Asset(rf::ShaderKind kind, glm::vec4 color, const char* name) {
    auto m = std::make_shared<rf::Material>(kind);
    m->SetMainColor(color);
    m->SetName(name);
    m->MarkAsset();
    return m;
}

/// A wall across the z axis at z, with its own collider and renderer.
rf::MeshRenderer& Wall(const std::string& name, float z, int layer,
                       const std::shared_ptr<rf::Material>& material) {
    rf::GameObject& o = MakeObject(name, {0, 0, z});
    o.SetLayer(layer);
    // The box is half a unit deep, so a wall at z occupies z - 0.25 to z + 0.25. The collider is
    // what the sight line can meet, and the renderer is what changes its look.
    o.AddComponent<rf::BoxCollider>().size = {4, 4, 0.5f};
    o.AddComponent<rf::MeshFilter>().mesh = rf::BuiltinMesh("cube");
    auto& r = o.AddComponent<rf::MeshRenderer>();
    r.SetSharedMaterial(material);
    return r;
}

// Looks at the material actually drawn in slot 0, not the shared one, since a swap leaves the
// shared material alone. A renderer with nothing to draw counts as not transparent.
bool IsTransparent(const rf::Renderer& r) {
    const rf::Material* drawn = r.DrawnMaterial(0);
    return drawn && drawn->Shader() == rf::ShaderKind::Transparent;
}

class SeeThrough : public ::testing::Test {
protected:
    SeeThrough()
        : wallLook_(Asset(rf::ShaderKind::Lit, {1, 0, 0, 1}, "Wall")),
          glass_(Asset(rf::ShaderKind::Transparent, {1, 1, 1, 0.3f}, "Glass")),
          viewer_(MakeObject("Viewer", {0, 0, -10})),
          target_(MakeObject("Target", {0, 0, 10})) {}

    // Sets the tester up on an inactive viewer so that layer, target and material are known when
    // it wakes. Testing does not begin here; a test has to call StartTest.
    Obstacle2Transparent& MakeTester(const std::string& layer = "Building") {
        viewer_.SetActive(false);
        auto& o = viewer_.AddComponent<Obstacle2Transparent>();
        o.obstacleLayer = layer;
        o.target = rf::Ref<rf::GameObject>(&target_);
        o.transparentMaterial = glass_;
        viewer_.SetActive(true);
        return o;
    }

    // Declared first so that the engine exists before the constructor creates the viewer and
    // target objects, because members are initialised in declaration order.
    rf::test::TestEngine t_;
    std::shared_ptr<rf::Material> wallLook_, glass_;
    rf::GameObject& viewer_;
    rf::GameObject& target_;
    const int building_ = LayerUtility::kBuildingLayer;
};

TEST_F(SeeThrough, WallsOnTheLineTurnTransparentAndBackAsTheLineMoves) {
    auto& near = Wall("Near", -3, building_, wallLook_);
    auto& far = Wall("Far", 3, building_, wallLook_);
    auto& other = Wall("OtherLayer", 0, 0, wallLook_);
    auto& beyond = Wall("Beyond", 15, building_, wallLook_);
    auto& behind = Wall("Behind", -15, building_, wallLook_);
    near.SetSharedMaterials({wallLook_, wallLook_});  // two slots: only the first swaps
    auto& tester = MakeTester();
    // The mask has one bit per layer: layer 8 gives 1 << 8, or 256.
    EXPECT_EQ(tester.ObstacleLayerMask(), 1u << unsigned(building_));
    t_.Step(3);
    EXPECT_FALSE(IsTransparent(near));  // not testing yet
    tester.StartTest();
    // The line runs from z = -10 to z = 10, so the walls at -3 and 3 are on it. Those at 15 and
    // -15 lie past its ends, and the wall at 0 is on another layer.
    t_.Step();
    EXPECT_TRUE(IsTransparent(near));
    EXPECT_TRUE(IsTransparent(far));
    EXPECT_EQ(near.DrawnMaterial(1), wallLook_.get());
    for (auto* r : {&other, &beyond, &behind}) EXPECT_FALSE(IsTransparent(*r)) << r->Name();
    EXPECT_EQ(tester.TransparentCount(), 2u);

    // The line now starts at z = 0, which leaves the wall at -3 outside it and the one at 3 still
    // on it.
    viewer_.GetTransform().SetPosition({0, 0, 0});  // the near wall falls behind
    t_.Step();
    EXPECT_FALSE(IsTransparent(near));
    EXPECT_EQ(near.DrawnMaterial(0)->MainColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(IsTransparent(far));

    tester.StopTest();
    // No frame is run after StopTest, so the restoring has to happen inside that call.
    EXPECT_FALSE(IsTransparent(far));
    EXPECT_EQ(tester.TransparentCount(), 0u);
    // The assets never changed; the renderers' own instances did.
    EXPECT_EQ(glass_->MainColor(), glm::vec4(1, 1, 1, 0.3f));
    EXPECT_EQ(wallLook_->Shader(), rf::ShaderKind::Lit);
    EXPECT_EQ(far.SharedMaterial(), wallLook_);
}

TEST_F(SeeThrough, StopRestoresEveryoneAtOnceAndATargetOnTheLayerTurnsToo) {
    std::vector<rf::MeshRenderer*> walls;
    // The walls stand at z = -5, -1 and 3, all between viewer and target.
    for (int i = 0; i < 3; ++i)
        walls.push_back(
            &Wall("W" + std::to_string(i), -5.f + 4.f * float(i), building_, wallLook_));
    target_.SetLayer(building_);
    target_.AddComponent<rf::SphereCollider>();
    target_.AddComponent<rf::MeshFilter>().mesh = rf::BuiltinMesh("sphere");
    auto& targetLook = target_.AddComponent<rf::MeshRenderer>();
    targetLook.SetSharedMaterial(wallLook_);
    auto& tester = MakeTester();
    t_.Step(3);
    tester.StartTest();
    t_.Step();
    // Three walls plus the target itself, which is on the obstacle layer and has a collider of its
    // own.
    EXPECT_EQ(tester.TransparentCount(), 4u);
    EXPECT_TRUE(IsTransparent(targetLook));
    tester.StopTest();
    for (auto* w : walls) EXPECT_FALSE(IsTransparent(*w));
    t_.Step();
    EXPECT_FALSE(IsTransparent(*walls[0]));  // stopped: the frame step does nothing

    rf::Destroy(&walls[1]->GetGameObject());  // a wall destroyed while transparent is forgotten
    tester.StartTest();
    t_.Step(2);
    // Two walls and the target remain. The destroyed wall must neither be counted nor touched when
    // testing starts again.
    EXPECT_EQ(tester.TransparentCount(), 3u);
    tester.StopTest();
}

TEST_F(SeeThrough, UnknownLayerMeansNoObstacleAndAWarning) {
    auto& wall = Wall("Wall", 0, building_, wallLook_);
    auto& tester = MakeTester("NoSuchLayer");
    // An unknown name gives an empty mask, which matches no layer, so the wall on the line keeps
    // its look even while testing runs.
    EXPECT_EQ(tester.ObstacleLayerMask(), 0u);
    EXPECT_EQ(t_.log().CountLevel(rf::LogLevel::Warning), 1);
    t_.Step(3);
    tester.StartTest();
    t_.Step();
    EXPECT_FALSE(IsTransparent(wall));
}

TEST(ItemFade, EveryRendererBelowFadesToTheAlpha) {
    rf::test::TestEngine t;
    rf::GameObject& root = MakeObject("Item");
    auto addChild = [&](const char* name, glm::vec4 color, bool active) -> rf::MeshRenderer& {
        rf::GameObject& c = MakeObject(name);
        c.GetTransform().SetParent(&root.GetTransform());
        c.AddComponent<rf::MeshFilter>().mesh = rf::BuiltinMesh("cube");
        auto& r = c.AddComponent<rf::MeshRenderer>();
        r.SetSharedMaterial(Asset(rf::ShaderKind::Lit, color, name));
        // Deactivated after the renderer is in place, so the fade has to search inactive children
        // as well.
        c.SetActive(active);
        return r;
    };
    auto& red = addChild("Red", {1, 0, 0, 1}, true);
    auto& green = addChild("Green", {0, 1, 0, 0.5f}, false);  // inactive ones fade too
    auto& fade = root.AddComponent<SetItemTransparency>();

    // One tween is started per renderer, and the handle returned belongs to the last one, here the
    // green child's material instance.
    rf::TweenHandle last = fade.DoTransparency(0.3f, 1.f);
    EXPECT_EQ(fade.RunningTweens().size(), 2u);
    EXPECT_EQ(last.Target(), &green.GetMaterial());
    t.RunFor(0.5);
    const glm::vec4 halfway = red.GetMaterial().MainColor();
    // Bounds are checked instead of an exact midpoint, so the test does not depend on the easing
    // curve.
    EXPECT_LT(halfway.a, 1.f);
    EXPECT_GT(halfway.a, 0.3f);

    // The handles are copied because the next call starts a new set, and the old ones must still
    // be available to show that they stopped.
    const std::vector<rf::TweenHandle> first = fade.RunningTweens();
    fade.DoTransparency(0.3f, 1.f);  // the first fade stops where it stands
    for (const auto& tween : first) EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(red.GetMaterial().MainColor(), halfway);
    // The second fade starts from the halfway alpha and takes its full second again, so 1.1
    // seconds reaches the end. The colour channels must not move with the alpha.
    t.RunFor(1.1);
    EXPECT_TRUE(leveltest::Near(glm::vec3(red.GetMaterial().MainColor()), {1, 0, 0}));
    EXPECT_NEAR(red.GetMaterial().MainColor().a, 0.3f, 1e-4f);
    EXPECT_NEAR(green.GetMaterial().MainColor().a, 0.3f, 1e-4f);
    EXPECT_EQ(red.SharedMaterial()->MainColor(), glm::vec4(1, 0, 0, 1));  // the asset unchanged

    auto& bare = MakeObject("Bare").AddComponent<SetItemTransparency>();
    // With no renderer below it there is nothing to fade, and the caller gets an inactive handle
    // instead of a failure.
    EXPECT_FALSE(bare.DoTransparency(0.f, 1.f).IsActive());
    EXPECT_TRUE(bare.RunningTweens().empty());
}

TEST(LayerChanges, ByNumberAndByName) {
    rf::test::TestEngine t;
    rf::GameObject& root = MakeObject("Root");
    rf::GameObject& child = MakeObject("Child");
    rf::GameObject& sleeping = MakeObject("Sleeping");
    child.GetTransform().SetParent(&root.GetTransform());
    sleeping.GetTransform().SetParent(&root.GetTransform());
    sleeping.SetActive(false);
    auto layers = [&] { return std::vector<int>{root.Layer(), child.Layer(), sleeping.Layer()}; };

    // Without the recursive flag, the children keep layer 0.
    LayerUtility::SetLayer(root.GetTransform(), 4, false);
    EXPECT_EQ(layers(), (std::vector<int>{4, 0, 0}));
    LayerUtility::SetLayer(root.GetTransform(), "Building", true);
    EXPECT_EQ(layers(), (std::vector<int>{8, 8, 0}));  // inactive objects keep theirs
    // Layer numbers run from 0 to 31, so -1, 32 and -7 must all leave the layers as they are, as
    // must the unknown name that follows.
    for (int bad : {-1, 32, -7}) LayerUtility::SetLayer(root.GetTransform(), bad, true);
    LayerUtility::SetLayer(root.GetTransform(), "NoSuchLayer", true);
    EXPECT_EQ(layers(), (std::vector<int>{8, 8, 0}));
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 2);   // -1 is quiet
    // Being inactive excludes an object when it is reached as a descendant, not when it is the one
    // passed in.
    LayerUtility::SetLayer(sleeping.GetTransform(), 5, true);  // inactive: only itself
    EXPECT_EQ(layers(), (std::vector<int>{8, 8, 5}));
    // The name and number constants are defined separately and have to stay in step with the
    // engine's layer table.
    EXPECT_EQ(rf::Layers::Index(LayerUtility::kBuildingLayerName), LayerUtility::kBuildingLayer);
}

}  // namespace
}  // namespace ringfall
