#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MotionTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/motion/ChaseCamera.h"
#include "game/motion/SkyboxSetter.h"

namespace ringfall {
namespace {

// The game's camera, camera target and environment templates, wired as a game scene wires them.
constexpr const char* kScene = R"({ "objects": [
  { "template": "templates/GameEnvironment" },
  { "template": "templates/GameCamera", "id": "camera" },
  { "template": "templates/CamTarget", "id": "camTarget", "position": [0, 0, 0],
    "set": { "ChaseCameraTarget": { "targetCamera": "camera" } } } ] })";

TEST(SceneData, TheGameCameraChasesTheCameraTargetUnderSkyAndFog) {
    rf::test::TestEngine t;
    t.LoadScene(kScene);
    t.Step();
    ASSERT_NE(rf::RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(rf::RenderSettings::Skybox()->Shader(), rf::ShaderKind::Sky);
    EXPECT_TRUE(rf::RenderSettings::Fog());
    rf::Camera* camera = rf::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* chase = camera->GetComponent<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    ASSERT_TRUE(chase->moveTo) << "the camera target handed over its points";

    // The ball player lowers the camera target as the stack falls: the camera glides after it.
    rf::Transform& target = rf::GameObject::Find("CamTarget")->GetTransform();
    target.SetPosition({0, -20, 0});
    t.RunFor(2.0);
    const glm::vec3 chasePoint = target.Find("ChasePoint")->Position();
    EXPECT_LT(glm::distance(camera->GetTransform().Position(), chasePoint), 0.1f);
    const glm::vec3 toLook =
        glm::normalize(target.Find("LookPoint")->Position() - camera->GetTransform().Position());
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toLook), 0.9999f);
    EXPECT_GT(rf::RenderSettings::Skybox()->GetFloat(kSkyRotationProperty), 3.9f);
}

}  // namespace
}  // namespace ringfall
