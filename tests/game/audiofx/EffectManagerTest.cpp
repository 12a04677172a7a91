/*
 * Loads scenes with an EffectManager, plays particle and text effects by template name or screen
 * position, and follows the clones it makes until they remove themselves. Templates are hidden
 * scene objects; a play normally copies one, so most tests check both what the clone does and that
 * its template is left alone. Time is counted in frames of 1/60 s, and an rf::Ref to the clone
 * turns empty once the object is gone. The last two tests load the game's own templates in place
 * of the small JSON scene.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/audiofx/EffectManager.h"
#include "support/TestEngine.h"

namespace ringfall::test {
namespace {

using rf::GameObject;
using rf::ParticleSystem;
using rf::UiText;
using Position = EffectManager::TextEffectPosition;

// A manager with two scene particle templates of one name (the first with a nested system), a
// rotated container, an interface container with "FlyTips", and text templates.
constexpr const char* kScene = R"({"objects": [
  {"name": "Effects", "components": [{"type": "EffectManager",
      "sceneParticleContainer": "particles", "uiParticlesContainer": "ui",
      "flyUpTextEffectCenter": "center", "leftStepsTipsText": "tip"}],
   "children": [
    {"name": "Particles", "id": "particles", "position": [10, 0, 0], "rotation": [0, 90, 0],
     "children": [
      {"name": "Burst", "rotation": [30, 0, 0], "scale": [2, 2, 2], "components": [
          {"type": "ParticleSystem", "looping": false, "duration": 0.1,
           "startLifetime": 0.3, "rateOverTime": 0, "bursts": [{"time": 0, "minCount": 5, "maxCount": 5}],
           "shapeScale": [1, 2, 3], "simulationSpeed": 1.5}],
       "children": [{"name": "Sparks", "components": [
          {"type": "ParticleSystem", "looping": false, "duration": 0.1,
           "startLifetime": 0.6, "rateOverTime": 0, "bursts": [{"time": 0, "minCount": 3, "maxCount": 3}]}]}]},
      {"name": "Burst", "components": [{"type": "ParticleSystem", "shapeRadius": 7}]},
      {"name": "Own", "components": [
          {"type": "ParticleSystem", "looping": false, "duration": 0.1, "startLifetime": 0.2,
           "rateOverTime": 0, "bursts": [{"time": 0, "minCount": 2, "maxCount": 2}]},
          {"type": "ParticleSystemAutoDestruct"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "UI", "id": "ui", "components": [{"type": "RectTransform"}], "children": [
        {"name": "FlyTips", "position": [0, 40, 0], "scale": [2, 2, 2], "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 40]},
            {"type": "UiText", "text": "template", "color": [1, 1, 1, 1]},
            {"type": "Outline", "effectColor": [0, 0, 0, 0.8]}]},
        {"name": "CoinImage", "components": [{"type": "RectTransform"}]}]},
      {"name": "Center", "id": "center", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 10]}, {"type": "UiText"}]},
      {"name": "Tip", "id": "tip", "components": [
          {"type": "RectTransform", "anchoredPosition": [50, 0]}, {"type": "UiText"}]}]}]}
]})";

// Gives each test a new engine with the scene above and the manager found in it. The manager
// pointer is taken after loading, because Shared() hands out whichever manager currently exists.
class EffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.LoadScene(kScene);
        manager = EffectManager::Shared();
        ASSERT_NE(manager, nullptr);
    }
    // The child must exist, since the result of Find is dereferenced at once.
    static GameObject& Named(rf::Transform& parent, const std::string& name) {
        return parent.Find(name)->GetGameObject();
    }
    GameObject& Particles() { return Named(manager->GetTransform(), "Particles"); }
    // Returns the template itself, not a copy, so changes made through it would reach later plays
    // in the same test. A function that returns a value cannot use ASSERT_, so the loaded scene
    // has to contain the template.
    UiText& FlyTips() {
        GameObject* prefab = nullptr;
        EXPECT_TRUE(manager->FindUIEffectPrefab("FlyTips", prefab));
        return *prefab->GetComponent<UiText>();
    }

    rf::test::TestEngine t;
    EffectManager* manager = nullptr;
};

// Both "Burst" children are kept as separate entries, in scene order; a lookup by name relies on
// that order to settle which of the two is played.
TEST_F(EffectManagerTest, TemplatesAreGatheredInChildOrderAndHidden) {
    std::vector<std::string> names;
    for (const auto& tpl : manager->SceneParticleTemplates()) {
        names.push_back(tpl->Name());
        EXPECT_FALSE(tpl->ActiveSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Burst", "Burst", "Own"}));
    // These are the two children of the interface container, "FlyTips" and "CoinImage". "Center"
    // and "Tip" are its siblings and are reached through their own fields.
    ASSERT_EQ(manager->UiEffectTemplates().size(), 2u);
    EXPECT_FALSE(manager->UiEffectTemplates()[0]->ActiveSelf());
    EXPECT_FALSE(manager->GetTextPrefab(Position::Center)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(manager->flyUpTextEffectCenter->GetGameObject().ActiveSelf());
    // The scene wires only the centre text, so Left has no template. A value outside the enum,
    // such as 42, gets the same null result.
    EXPECT_EQ(manager->GetTextPrefab(Position::Left), nullptr);
    EXPECT_EQ(manager->GetTextPrefab(static_cast<Position>(42)), nullptr);
}

TEST_F(EffectManagerTest, AParticleEffectIsACloneOfTheFirstTemplateOfThatName) {
    // Counted before the failed plays, so that a stray clone under the container would show up as
    // a higher number.
    const int before = Particles().GetTransform().ChildCount();
    // "burst" differs from an existing template only in its first letter's case, which shows that
    // names are matched case-sensitively.
    for (const char* missing : {"burst", "Missing", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(manager->PlaySceneParticle(missing, {0, 0, 0}));
        EXPECT_FALSE(manager->PlayUIParticle(missing, {0, 0, 0}));
    }
    EXPECT_EQ(Particles().GetTransform().ChildCount(), before) << "nothing is spawned";

    // The point is in world space. The container stands at x = 10 and is turned by 90 degrees, so
    // a clone that took (1, 2, 3) as its local position would end up elsewhere and fail the
    // distance check below.
    auto effect = manager->PlaySceneParticle("Burst", {1, 2, 3});
    ASSERT_TRUE(effect);
    GameObject& clone = *effect->Effect;
    EXPECT_TRUE(clone.ActiveSelf());
    EXPECT_EQ(clone.GetTransform().Parent(), &Particles().GetTransform());
    EXPECT_NEAR(glm::distance(clone.GetTransform().Position(), glm::vec3(1, 2, 3)), 0, 1e-4f);
    // The template's local rotation and scale are the clone's world rotation and scale, whatever
    // the container's turn.
    const rf::Transform& tpl = manager->SceneParticleTemplates()[0]->GetTransform();
    // A quaternion and its negative describe the same turn, so a dot product of 1 or -1 both mean
    // equal rotations; hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(clone.GetTransform().Rotation(), tpl.LocalRotation())), 1, 1e-4f);
    EXPECT_NEAR(glm::distance(clone.GetTransform().LossyScale(), glm::vec3(2)), 0, 1e-4f);
    ASSERT_TRUE(effect->EffectParticle);
    // The second "Burst" sets a radius of 7, while the first leaves the field at its default, so
    // this value tells which of them was cloned.
    EXPECT_EQ(effect->EffectParticle->shapeRadius, 1.0f) << "the first 'Burst', not the second";
    // The root system and the nested "Sparks" are both listed, the root first; the shape and speed
    // factors reach the nested system through this list.
    EXPECT_EQ(effect->Particles.size(), 2u);
    // The "Burst" template carries no such behaviour, so playing it has to add one, or the clone
    // would stay in the scene after its particles ended. "Own" below already has one and must not
    // get a second.
    EXPECT_EQ(clone.GetComponents<rf::ParticleSystemAutoDestruct>().size(), 1u);
    EXPECT_TRUE(effect->EffectParticle->IsAlive());

    auto own = manager->PlaySceneParticle("Own", {0, 0, 0});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Effect->GetComponents<rf::ParticleSystemAutoDestruct>().size(), 1u)
        << "a template that carries the behaviour keeps its own";
}

TEST_F(EffectManagerTest, ShapeAndSpeedFactorsApplyOnceToEverySystemAboveZeroOnly) {
    struct Case {
        float shape;
        float speed;
        glm::vec3 rootShape;
        float rootSpeed;
        float childSpeed;
    };
    // A factor multiplies what the template holds, and zero or less leaves it alone. In the third
    // row the shape (1, 2, 3) times 2 gives (2, 4, 6), the root's speed 1.5 times 2 gives 3, and
    // the nested system's default speed 1 gives 2.
    const std::vector<Case> cases = {
        {-1, -1, {1, 2, 3}, 1.5f, 1.0f},
        {0, 0, {1, 2, 3}, 1.5f, 1.0f},
        {2, 2, {2, 4, 6}, 3.0f, 2.0f},
        {-1, 3, {1, 2, 3}, 4.5f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << ", " << c.speed);
        auto effect = manager->PlaySceneParticle("Burst", {0, 0, 0}, c.shape, c.speed);
        ASSERT_TRUE(effect);
        ASSERT_EQ(effect->Particles.size(), 2u);
        EXPECT_EQ(effect->Particles[0]->ShapeScale(), c.rootShape);
        EXPECT_EQ(effect->Particles[0]->simulationSpeed, c.rootSpeed);
        // The nested system sets no shape scale and starts from 1, so its result equals the factor
        // itself whenever that is above zero.
        EXPECT_EQ(effect->Particles[1]->ShapeScale(), glm::vec3(c.shape > 0 ? c.shape : 1));
        EXPECT_EQ(effect->Particles[1]->simulationSpeed, c.childSpeed);
    }
    // Checked after all four plays. Had the factors been written to the template, they would have
    // piled up from case to case: the fourth would have started from a speed of 3 and reached 9,
    // not 4.5.
    const auto& tpl = *manager->SceneParticleTemplates()[0]->GetComponent<ParticleSystem>();
    EXPECT_EQ(tpl.ShapeScale(), glm::vec3(1, 2, 3)) << "templates stay as they are";
    EXPECT_EQ(tpl.simulationSpeed, 1.5f);
}

TEST_F(EffectManagerTest, AnEffectRemovesItselfOnceItsParticlesAreDone) {
    auto effect = manager->PlaySceneParticle("Burst", {0, 0, 0});
    auto own = manager->PlaySceneParticle("Own", {0, 0, 0});
    ASSERT_TRUE(effect && own);
    t.Step(12);  // 0.2 s: the root's particles (0.3 s) and the sparks (0.6 s) live on
    EXPECT_TRUE(effect->Effect);
    // The particles of "Own" live 0.2 s and the sparks nested in "Burst" 0.6 s, so "Own" has to go
    // first. The number is a frame limit: the wait fails if the clone is still there after 30 more
    // frames.
    EXPECT_TRUE(t.RunUntil([&] { return !own->Effect; }, 30));
    EXPECT_TRUE(effect->Effect) << "the nested sparks keep the effect alive";
    EXPECT_TRUE(t.RunUntil([&] { return !effect->Effect; }, 40));
    EXPECT_TRUE(manager->SceneParticleTemplates()[0]) << "the template stays";
}

TEST_F(EffectManagerTest, SharedFollowsTheManagerThatExists) {
    // This manager names no containers and has no children, so its template lists are empty. The
    // lookups below would succeed if they still reached the first manager's templates.
    rf::Scene& second = t.LoadScene(
        R"({"objects": [{"name": "Later", "components": [{"type": "EffectManager"}]}]})", "Later");
    EffectManager* later = EffectManager::Shared();
    EXPECT_NE(later, manager) << "a later manager replaces the earlier";
    EXPECT_TRUE(later->SceneParticleTemplates().empty()) << "no container and no SceneParticles";
    EXPECT_FALSE(later->PlaySceneParticle("Burst", {0, 0, 0}));
    GameObject* none = nullptr;
    EXPECT_FALSE(later->FindUIEffectPrefab("FlyTips", none));
    EXPECT_EQ(none, nullptr);

    rf::SceneManager::UnloadScene(second.Name());
    t.Step();
    EXPECT_EQ(EffectManager::Shared(), nullptr) << "a destroyed manager is not handed out";
}

// The manager here leaves sceneParticleContainer unset, so its templates come from the child of
// that name.
TEST_F(EffectManagerTest, TheSceneParticlesChildStandsInForAMissingContainer) {
    t.LoadScene(R"({"objects": [{"name": "Plain", "components": [{"type": "EffectManager"}],
        "children": [{"name": "SceneParticles", "children": [
            {"name": "Puff", "components": [{"type": "ParticleSystem"}]}]}]}]})",
                "Plain");
    ASSERT_EQ(EffectManager::Shared()->SceneParticleTemplates().size(), 1u);
    EXPECT_TRUE(EffectManager::Shared()->PlaySceneParticle("Puff", {0, 0, 0}));
}

// The two lookups differ in what the caller gets. FindUIEffectPrefab hands out the shared
// template, while GetInstanceUIEffect adds a copy beside it, still inactive, which the caller has
// to switch on.
TEST_F(EffectManagerTest, InterfaceTemplatesAreFoundAsThemselvesOrAsInactiveClones) {
    GameObject* prefab = nullptr;
    ASSERT_TRUE(manager->FindUIEffectPrefab("FlyTips", prefab));
    EXPECT_EQ(prefab, manager->UiEffectTemplates()[0].Get());
    GameObject* instance = nullptr;
    ASSERT_TRUE(manager->GetInstanceUIEffect("CoinImage", instance));
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(instance->GetTransform().Parent(), prefab->GetTransform().Parent());
    // The variable still points at the clone made above, so the null checked next shows that a
    // failed lookup clears the output and does not leave the old object in it.
    EXPECT_FALSE(manager->GetInstanceUIEffect("coinimage", instance));
    EXPECT_EQ(instance, nullptr);

    // The text counterpart of the call above: an inactive copy for a position that has a template,
    // and null for one that has none.
    UiText* text = manager->GetInstane(Position::Center);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->GetGameObject().ActiveSelf());
    EXPECT_NE(text, manager->GetTextPrefab(Position::Center));
    EXPECT_EQ(manager->GetInstane(Position::Right), nullptr);
}

// The 0.4 s punch takes 24 frames and the rise after it 60, so the text should last 84 frames. The
// steps below stop at frames 6, 24, 54, 83 and 85, to look inside each phase and on both sides of
// the end.
TEST_F(EffectManagerTest, PunchThenFlyPopsForItsDurationThenRisesAndFadesAndGoes) {
    UiText& tpl = FlyTips();
    const glm::vec3 scale = tpl.GetTransform().LocalScale();
    const float y = tpl.GetTransform().LocalPosition().y;
    UiText* text = EffectManager::PlayPunchThenFlyText(&tpl, "Perfect\n+4", 1.05f, 0.4f, 1, 100, 1);
    ASSERT_NE(text, nullptr);
    // The raw text pointer dangles once the clone is destroyed. The Ref turns empty instead, so it
    // is the one to test for the end.
    const rf::Ref<GameObject> clone(text->GetGameObject());
    EXPECT_NE(text, &tpl);
    EXPECT_TRUE(clone->ActiveSelf());
    EXPECT_EQ(text->GetText(), "Perfect\n+4");
    EXPECT_EQ(tpl.GetText(), "template");
    EXPECT_FALSE(tpl.GetGameObject().ActiveSelf());
    EXPECT_EQ(clone->GetTransform().Parent(), tpl.GetTransform().Parent());
    EXPECT_EQ(clone->GetTransform().LocalPosition(), tpl.GetTransform().LocalPosition());

    t.Step(6);  // 0.1 s: swinging out towards scale + 1.05 x scale
    EXPECT_GT(text->GetTransform().LocalScale().x, scale.x * 1.5f);
    EXPECT_EQ(text->color.a, 1.0f);
    t.Step(18);  // 0.4 s: the punch is over, exactly at the starting scale
    // Compared exactly: a punch that ended slightly off its starting scale would leave the text at
    // the wrong size for the whole rise. Height and opacity must not have changed yet either, as
    // the rise and fade wait for the punch.
    EXPECT_EQ(text->GetTransform().LocalScale(), scale);
    EXPECT_EQ(text->GetTransform().LocalPosition().y, y);
    EXPECT_EQ(text->color.a, 1.0f);
    t.Step(30);  // half-way through the rise
    // The bounds are wide on purpose of the check: between 30 and 100 units at the half-way frame,
    // so the exact easing of the rise is left open.
    EXPECT_GT(text->GetTransform().LocalPosition().y, y + 30);
    EXPECT_LT(text->GetTransform().LocalPosition().y, y + 100);
    EXPECT_LT(text->color.a, 1.0f);
    // The outline has its own colour, starting at an alpha of 0.8, and must fade along with the
    // text, or a dark contour would remain around fading letters.
    EXPECT_LT(text->GetComponent<rf::Outline>()->effectColor.a, 0.8f);
    // Frame 83, one before the end, where the clone must still exist.
    t.Step(29);
    ASSERT_TRUE(clone);
    t.Step(2);  // 1.4 s from the start, and the frame that carries out the destroy
    EXPECT_FALSE(clone);
    EXPECT_TRUE(tpl.GetGameObject().Parent()) << "the template stays";
}

// Each half lasts 0.5 s divided by the speed. At speed 2 that is 0.25 s or 15 frames to grow to
// 1.5 times the scale, and as many to shrink; at speed 1 both halves together take 60 frames.
TEST_F(EffectManagerTest, ScaleTextGrowsAndShrinksInHalvesOfItsSpeed) {
    UiText* prefab = manager->GetTextPrefab(Position::Center);
    const glm::vec3 scale = prefab->GetTransform().LocalScale();
    UiText* text = manager->PlayScaleTextAnim("x2", Position::Center, 2);
    ASSERT_NE(text, nullptr);
    const rf::Ref<GameObject> clone(text->GetGameObject());
    // The clone starts fully transparent and fades in while it grows, so it is opaque by the end
    // of the first half.
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(text->GetText(), "x2");
    t.Step(15);  // 0.25 s
    EXPECT_NEAR(text->GetTransform().LocalScale().x, scale.x * 1.5f, 1e-4f);
    EXPECT_EQ(text->color.a, 1.0f);
    EXPECT_TRUE(t.RunUntil([&] { return !clone; }, 18)) << "gone after another 0.25 s";

    // Without the clone flag the template itself is animated and destroyed.
    const rf::Ref<GameObject> self(prefab->GetGameObject());
    // With the flag off, the returned pointer is the template's own, and the animation ends by
    // destroying it. Such a text can be played once only, which is why this comes last in the
    // test. The 64 frames allowed below cover the 60 of the animation and a few for the destroy.
    EXPECT_EQ(manager->PlayScaleTextAnim(prefab, "x3", 1, false), prefab);
    EXPECT_TRUE(t.RunUntil([&] { return !self; }, 64));
}

TEST_F(EffectManagerTest, FlyUpTextRisesEightyUnitsInASecondAtSpeedOne) {
    UiText* text = manager->PlayFlyUpTextAnim("+1", Position::Center, 1);
    ASSERT_NE(text, nullptr);
    const rf::Ref<GameObject> clone(text->GetGameObject());
    // Read before the first step, so it is the height from which the 80 units are measured.
    const float y = text->GetTransform().LocalPosition().y;
    t.Step(30);
    EXPECT_EQ(text->color.a, 1.0f) << "faded in after 0.5 s";
    EXPECT_LT(text->GetTransform().LocalPosition().y, y + 80);
    t.Step(30);
    // Frame 60 reaches the full height, and the clone must still exist here for its position to be
    // read; only then may it go, within two more frames.
    EXPECT_NEAR(text->GetTransform().LocalPosition().y, y + 80, 1e-3f);
    EXPECT_TRUE(t.RunUntil([&] { return !clone; }, 2));
}

// The checks fall on frames 2, 62, 92 and 152: just after the jump to 100, at rest at -8, still at
// rest, and nearly back out. The clone must be gone by frame 160.
TEST_F(EffectManagerTest, TheSideTipSlidesInStaysAndSlidesOut) {
    UiText* tip = manager->PlayLeftStepsTipsTextAnim("3 steps left", 1);
    ASSERT_NE(tip, nullptr);
    const rf::Ref<GameObject> clone(tip->GetGameObject());
    // Reads through the raw pointer, so it may be called only while the clone exists; the final
    // wait tests the Ref instead.
    auto x = [&] { return tip->GetComponent<rf::RectTransform>()->anchoredPosition.x; };
    t.Step(2);
    EXPECT_GT(x(), 90.0f) << "it jumps to 100 first";
    t.Step(60);
    EXPECT_NEAR(x(), -8.0f, 1e-3f);
    t.Step(30);
    EXPECT_NEAR(x(), -8.0f, 1e-3f) << "it stays 0.6 s";
    t.Step(60);
    EXPECT_GT(x(), 90.0f);
    // Each leg starts on the update after the one that ended the leg before.
    EXPECT_TRUE(t.RunUntil([&] { return !clone; }, 8));
}

TEST_F(EffectManagerTest, TextAnimationsRefuseASpeedNotAboveZeroOrNoText) {
    UiText* center = manager->GetTextPrefab(Position::Center);
    // "Center" and "Tip" share the canvas as their parent, so this one count covers copies made
    // beside either of them.
    const int children = center->GetTransform().Parent()->ChildCount();
    for (float speed : {0.0f, -1.0f}) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(manager->PlayScaleTextAnim("x", Position::Center, speed), nullptr);
        // Without cloning, this call would work on the template itself, so a refusal has to come
        // before anything is changed; the inactive check at the end covers that.
        EXPECT_EQ(manager->PlayFlyUpTextAnim(center, "x", speed, false), nullptr);
        EXPECT_EQ(manager->PlayLeftStepsTipsTextAnim("x", speed), nullptr);
    }
    EXPECT_EQ(manager->PlayFlyUpTextAnim("x", Position::Left, 1), nullptr) << "no template";
    EXPECT_EQ(EffectManager::PlayPunchThenFlyText(nullptr, "x", 1, 1, 1, 1, 1), nullptr);
    // One warning for each refusal: three calls at two speeds give 6, and the missing template and
    // the null text add 2.
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 8);
    EXPECT_EQ(center->GetTransform().Parent()->ChildCount(), children) << "nothing was cloned";
    EXPECT_FALSE(center->GetGameObject().ActiveSelf());
}

// The game's floating score text as the main game places it: "FlyTips" in a canvas scaled from
// 720x1280, right of the middle. Frame by frame through its whole pop and rise, its text (the
// template centres it in its rectangle) stays inside the screen, however wide the window.
TEST(FloatingTextTest, TheScoreTextStaysInsideTheScreenThroughItsPopAndRise) {
    struct Case {
        const char* name;
        int width, height;
        const char* message;
        float punch;  // the ball player's is 1.05
        bool moved;   // the text had to move (or shrink) to stay in
    };
    // The 603 by 1072 window has the reference screen's proportions, as 603/720 and 1072/1280 are
    // both 0.8375. The 400-pixel window is much narrower for its height, and the landscape one
    // leaves plenty of room at the sides.
    const Case cases[] = {
        {"a 603-pixel window, the widest text", 603, 1072, "Perfect\n+86", 1.05f, true},
        {"the game's own screen", 720, 1280, "Perfect\n+86", 1.05f, true},
        {"a narrow window", 400, 1280, "Perfect\n+86", 1.05f, true},
        {"a landscape window", 1000, 560, "Perfect\n+86", 1.05f, false},
        {"a short text, which fits where it is", 603, 1072, "+17", 1.05f, false},
        {"a swing wider than the screen, which shrinks it", 603, 1072, "Perfect\n+86", 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window size is part of the engine's configuration, so every case builds its own
        // engine, with its own scene and manager.
        rf::EngineConfig config = rf::test::TestEngine::DefaultConfig();
        config.width = c.width;
        config.height = c.height;
        rf::test::TestEngine t(config);
        t.LoadScene(R"({"objects": [{"name": "Effects",
            "components": [{"type": "EffectManager", "uiParticlesContainer": "ui"}],
            "children": [{"name": "EffectCanvas", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "screenMatchMode": "Expand",
                "referenceResolution": [720, 1280]}],
              "children": [{"name": "UIParticles", "id": "ui", "components": [{"type": "RectTransform",
                  "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                "children": [{"template": "templates/effects/FlyTips"}]}]}]}]})");
        t.Step();
        GameObject* prefab = nullptr;
        ASSERT_TRUE(EffectManager::Shared()->FindUIEffectPrefab("FlyTips", prefab));
        UiText& tpl = *prefab->GetComponent<UiText>();
        // Uses the same 0.4 s punch and one-second rise as the timing test above; only the message
        // and the strength of the punch vary.
        UiText* text =
            EffectManager::PlayPunchThenFlyText(&tpl, c.message, c.punch, 0.4f, 1, 100, 1);
        ASSERT_NE(text, nullptr);
        const rf::Ref<GameObject> clone(text->GetGameObject());
        auto* rect = text->GetComponent<rf::RectTransform>();
        // Either a new position or a new scale counts as moved. This is read before the first
        // step, when the punch has not yet changed the scale, so a difference from the template
        // comes from the fitting alone.
        EXPECT_EQ(
            rect->anchoredPosition != tpl.GetComponent<rf::RectTransform>()->anchoredPosition ||
                text->GetTransform().LocalScale() != tpl.GetTransform().LocalScale(),
            c.moved);
        // Measured once, as the size is in the rectangle's own units; the punch and the canvas
        // scale enter later, through the screen bounds of each frame.
        const glm::vec2 size = text->PreferredSize();  // in the rectangle's units
        ASSERT_GT(size.x, 0.0f);
        int frames = 0;
        // Starts with the state before the first step. The clone is tested before each pass
        // because rect points into it, and 120 frames, or 2 s, limit the loop should the text fail
        // to go.
        for (; clone && frames < 120; ++frames) {
            const rf::Rect bounds = rect->ScreenBounds();
            // Bounds width over rectangle width gives the pixels per unit in this frame. If a
            // rectangle 100 units wide covers 150 pixels, a text 80 units wide covers 120, so it
            // reaches 60 to either side of the centre.
            const glm::vec2 half = size * (bounds.width / rect->Size().x) * 0.5f;
            const glm::vec2 lo = bounds.Center() - half, hi = bounds.Center() + half;
            // Half a pixel of tolerance on every side absorbs rounding in the layout.
            ASSERT_GE(lo.x, -0.5f) << "frame " << frames;
            ASSERT_LE(hi.x, c.width + 0.5f) << "frame " << frames;
            ASSERT_GE(lo.y, -0.5f) << "frame " << frames;
            ASSERT_LE(hi.y, c.height + 0.5f) << "frame " << frames;
            t.Step();
        }
        // Guards against a loop that ended early and so checked little; the full animation takes
        // about 84 frames.
        EXPECT_GT(frames, 60) << "the whole pop and rise was followed";
    }
}

}  // namespace
}  // namespace ringfall::test

namespace ringfall::test {
namespace {

// The game's own effect set and camera, as the main game scene places them: a tap spark and a
// crash for each of the three colours the player names, the score text, and the confetti.
TEST(GameEffectsTest, TheBurstsOfEveryColourTheScoreTextAndTheConfettiPlay) {
    rf::test::TestEngine t;
    t.LoadScene(R"({"objects": [{"template": "templates/effects/EffectManager"},
        {"template": "templates/GameCamera"}]})");
    EffectManager* manager = EffectManager::Shared();
    ASSERT_NE(manager, nullptr);
    // Two kinds of burst, spark and crash, for three colours.
    EXPECT_EQ(manager->SceneParticleTemplates().size(), 6u);
    for (const char* name : {"TapSpark0", "TapSpark1", "TapSpark2", "Crash0", "Crash1", "Crash2"}) {
        SCOPED_TRACE(name);
        auto effect = manager->PlaySceneParticle(name, {0, 1, 0});
        ASSERT_TRUE(effect);
        // Asked in the same frame as the play, so the effect has to be running as soon as the call
        // returns.
        EXPECT_TRUE(effect->EffectParticle->IsAlive());
    }
    GameObject* flyTips = nullptr;
    ASSERT_TRUE(manager->FindUIEffectPrefab("FlyTips", flyTips));
    // The floating score text is played from this component, so the template is of use only if it
    // has one.
    ASSERT_NE(flyTips->GetComponent<UiText>(), nullptr);
    EXPECT_NE(flyTips->GetComponent<rf::Outline>(), nullptr);

    // The confetti waits inactive under the main camera until a win switches it on.
    GameObject& confetti = rf::Camera::Main()->GetTransform().Find("Confetii")->GetGameObject();
    EXPECT_FALSE(confetti.ActiveSelf());
    confetti.SetActive(true);
    // The systems get one frame after being switched on, so that their particles exist when they
    // are counted.
    t.Step();
    const auto systems = confetti.GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(systems.size(), 3u);
    for (const ParticleSystem* s : systems) EXPECT_GT(s->ParticleCount(), 0);
}

}  // namespace
}  // namespace ringfall::test
