#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AudioFxTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/audiofx/EffectManager.h"

namespace ringfall::test {
namespace {

// A manager with an interface container holding the coin template and a second template.
constexpr const char* kScene = R"({"objects": [
  {"name": "Effects", "components": [{"type": "EffectManager", "uiParticlesContainer": "ui"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "UI", "id": "ui", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]}],
     "children": [
      {"name": "CoinImage", "components": [{"type": "RectTransform", "anchoredPosition": [200, 500]},
                                           {"type": "UiImage"}]},
      {"name": "Star", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]}]}]})";

class CollectTest : public AudioFxTest {
protected:
    void Load(int screenHeight = 1280) {
        t.engine().SetScreenSize(720, screenHeight);
        t.LoadScene(kScene);
        manager = EffectManager::Shared();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->FindUIEffectPrefab(EffectManager::kCoinImage, coin));
        AudioManager::SetVibrationOn(true);
        t.Step();
    }
    // The live clones of the coin template.
    std::vector<rf::GameObject*> Clones() const {
        std::vector<rf::GameObject*> out;
        for (const auto& child : coin->GetTransform().Parent()->GetGameObject().Children())
            if (child.get() != coin && child->Name() == rf::CloneName(EffectManager::kCoinImage) &&
                !child->IsDestroyQueued())
                out.push_back(child.get());
        return out;
    }
    int Ticks() const {
        return static_cast<int>(
            std::count(haptics.Calls().begin(), haptics.Calls().end(), "Selection"));
    }
    // The template's place, laid out (it was hidden before its first layout).
    glm::vec3 Target() const {
        coin->GetComponent<rf::RectTransform>()->SyncLayoutChain();
        return coin->GetTransform().Position();
    }

    EffectManager* manager = nullptr;
    rf::GameObject* coin = nullptr;
};

// The result is the flight time plus 0.1 s an image plus 0.2 s; the flight time is 0.8 s for a
// start as far from the target as the target is from the origin; a missing template gives -1.
TEST_F(CollectTest, ReturnsTheBurstsDuration) {
    Load();
    const glm::vec3 q = Target();
    const glm::vec3 container = coin->GetTransform().Parent()->Position();
    EXPECT_EQ(q, container + glm::vec3(200, 500, 0)) << "the template's anchored place";
    const float f = 0.8f * glm::distance(glm::vec3(0.0f), q) / glm::length(q);
    EXPECT_NEAR(manager->PlayCollectUIImageAnim("CoinImage", glm::vec3(0.0f), 0), f + 0.2f, 1e-4f);
    EXPECT_TRUE(Clones().empty());
    EXPECT_NEAR(manager->PlayCollectCoinAnim(glm::vec3(0.0f)), f + 2.2f, 1e-4f);
    EXPECT_EQ(Clones().size(), 20u);
    EXPECT_NEAR(manager->PlayCollectUIImageAnim("CoinImage", q, 3), 0.5f, 1e-4f)
        << "a start on the target flies for no time";
    EXPECT_EQ(manager->PlayCollectUIImageAnim("coinimage", q, 3), -1.0f);
    EXPECT_EQ(manager->PlayCollectSceneItemAnim("Nothing", q), -1.0f);
    EXPECT_EQ(Clones().size(), 23u);

    // A template at the world origin takes a reference distance of 1.
    rf::GameObject* star = nullptr;
    ASSERT_TRUE(manager->FindUIEffectPrefab("Star", star));
    star->GetComponent<rf::RectTransform>()->anchoredPosition = -glm::vec2(container);
    EXPECT_NEAR(manager->PlayCollectUIImageAnim("Star", {3, 4, 0}, 1), 0.8f * 5 + 0.3f, 1e-4f);
}

// The images scatter by 50 units of a 600-pixel-high screen, scaled by the screen's height.
TEST_F(CollectTest, ScatterFollowsTheScreensHeight) {
    for (int height : {600, 1200}) {
        SCOPED_TRACE(height);
        Load(height);
        const glm::vec3 start = Target() - glm::vec3(100, 300, 0);
        manager->PlayCollectUIImageAnim("CoinImage", start, 40);
        const float bound = 50.0f * static_cast<float>(height) / 600.0f;
        float widest = 0.0f;
        for (rf::GameObject* c : Clones()) {
            const glm::vec3 p = c->GetTransform().Position();
            EXPECT_LE(std::abs(p.x - start.x), bound + 1e-3f);
            EXPECT_LE(std::abs(p.y - start.y), bound + 1e-3f);
            EXPECT_EQ(p.z, start.z);
            widest = std::max({widest, std::abs(p.x - start.x), std::abs(p.y - start.y)});
        }
        EXPECT_GT(widest, 0.8f * bound) << "the draws use the whole range";
        for (rf::GameObject* c : Clones()) rf::Destroy(c);
        rf::Destroy(&manager->GetGameObject());
        rf::Destroy(rf::GameObject::Find("Canvas"));
        t.Step();
    }
}

// The images pop up for 0.2 s, leave one every 0.1 s, each flies the same time and ticks once
// on arrival; a target moved after the fly step does not redirect them.
TEST_F(CollectTest, ImagesLeaveOneByOneAndTickOnArrival) {
    Load();
    const glm::vec3 q = Target();
    const float duration =
        manager->PlayCollectUIImageAnim("CoinImage", q - glm::vec3(0, 400, 0), 5);
    const double flight = duration - 0.7;
    double elapsed = 0.0;
    auto runTo = [&](double when) {
        t.RunFor(when - elapsed);
        elapsed = when;
    };
    runTo(0.1);
    ASSERT_EQ(Clones().size(), 5u);
    runTo(0.25);
    coin->GetTransform().SetPosition(q + glm::vec3(300, 0, 0));
    runTo(0.2 + flight - 0.05);
    EXPECT_EQ(Ticks(), 0) << "the first is still on its way";
    EXPECT_EQ(Clones().size(), 5u);
    runTo(0.2 + flight + 0.05);
    EXPECT_EQ(Ticks(), 1);
    ASSERT_EQ(Clones().size(), 4u);
    for (rf::GameObject* c : Clones())
        EXPECT_LT(std::abs(c->GetTransform().Position().x - q.x), 110.0f) << "still bound for q";
    runTo(0.2 + 0.4 + flight + 0.05);
    EXPECT_EQ(Ticks(), 5);
    EXPECT_TRUE(Clones().empty());
}

// A manager disabled or destroyed before the fly step takes the waiting images with it; an
// oversized count is cut to 200 with a warning.
TEST_F(CollectTest, WaitingImagesGoWithTheManagerAndCountsAreCut) {
    Load();
    EXPECT_GT(manager->PlayCollectUIImageAnim("CoinImage", glm::vec3(0.0f), 500), 20.0f);
    EXPECT_EQ(Clones().size(), 200u);
    EXPECT_TRUE(t.log().Has("[EffectManager] PlayCollectUIImageAnim: 500 images asked, 200 shown"));
    t.Step();
    manager->GetGameObject().SetActive(false);
    t.Step();
    EXPECT_TRUE(Clones().empty());
    t.RunFor(0.5);
    EXPECT_EQ(Ticks(), 0);
}

// One image flies from the screen place of a 3D point to the template in 1 s and ticks once.
TEST_F(CollectTest, SceneItemFliesFromItsScreenPlace) {
    Load();
    EXPECT_EQ(manager->PlayCollectSceneCoinAnim({0, 0, 5}), -1.0f) << "no main camera";
    EXPECT_TRUE(t.log().Has(
        "[EffectManager] PlayCollectSceneItemAnim: no main camera to place 'CoinImage'"));
    rf::GameObject& cam = rf::GameObject::Create("Camera");
    cam.SetTag(rf::Camera::kMainCameraTag);
    rf::Camera& camera = cam.AddComponent<rf::Camera>();
    const glm::vec3 world{1, 2, 10};
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_EQ(manager->PlayCollectSceneCoinAnim(world), 1.0f);
    ASSERT_EQ(Clones().size(), 1u);
    const glm::vec3 placed = Clones().front()->GetTransform().Position();
    EXPECT_NEAR(placed.x, screen.x, 1e-2f);
    EXPECT_NEAR(placed.y, screen.y, 1e-2f);
    t.RunFor(0.9);
    EXPECT_EQ(Ticks(), 0);
    t.RunFor(0.2);
    EXPECT_EQ(Ticks(), 1);
    EXPECT_TRUE(Clones().empty());
}

}  // namespace
}  // namespace ringfall::test
