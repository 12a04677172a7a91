#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MotionTestSupport.h"
#include "engine/core/scene/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/motion/ChaseCamera.h"

namespace ringfall {
namespace {

// The game scene as it ships: its camera chases the camera target's points under its sky and fog.
TEST(SceneData, TheGameCameraChasesTheCameraTargetUnderSkyAndFog) {
    rf::test::TestEngine t;
    rf::SceneManager::LoadSceneNow("MainGame", rf::LoadSceneMode::Single);
    t.Step();
    EXPECT_EQ(rf::RenderSettings::Skybox(), rf::Assets::Load<rf::Material>("materials/TowerSky"));
    EXPECT_TRUE(rf::RenderSettings::Fog());
    EXPECT_FLOAT_EQ(rf::RenderSettings::FogStartDistance(), 22.f);
    EXPECT_FLOAT_EQ(rf::RenderSettings::FogEndDistance(), 48.f);
    rf::Camera* camera = rf::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f);
    auto* chase = camera->GetComponent<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    EXPECT_FLOAT_EQ(chase->chaseTime, 0.22f);
    rf::Transform& target = rf::GameObject::Find("CamTarget")->GetTransform();
    ASSERT_EQ(chase->moveTo.Get(), target.Find("CamMove"));
    ASSERT_EQ(chase->lookAt.Get(), target.Find("CamLook"));

    // The ball player lowers the camera target as the stack falls: the camera glides after it.
    target.SetPosition({0, -20, -1.7f});
    t.RunFor(2.0);
    const glm::vec3 chasePoint = target.Find("CamMove")->Position();
    EXPECT_LT(glm::distance(camera->GetTransform().Position(), chasePoint), 0.1f);
    const glm::vec3 toLook =
        glm::normalize(target.Find("CamLook")->Position() - camera->GetTransform().Position());
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toLook), 0.9999f);
}

}  // namespace
}  // namespace ringfall
