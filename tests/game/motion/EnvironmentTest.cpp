/*
 * Checks the components that write the scene's sky and fog settings and the one that turns objects
 * toward a camera or target. The sky and fog tests work on the static RenderSettings, so each
 * first sets values there that its checks depend on. A component's fields and those settings can
 * differ until its next write, and the tests look at both sides of that moment.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

#include "MotionTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/motion/LookAtTarget.h"
#include "game/motion/SkyboxSetter.h"

namespace ringfall {
namespace {

using motiontest::MakeObject;
using rf::RenderSettings;

std::shared_ptr<rf::Material> SkyMaterial(float rotation) {
    auto m = std::make_shared<rf::Material>(rf::ShaderKind::Sky);
    m->SetFloat(kSkyRotationProperty, rotation);
    return m;
}

// Needs a sky to be set, since it dereferences Skybox(). The -1 is a value that no check here
// expects.
float SkyRotation() {
    return RenderSettings::Skybox()->GetFloat(kSkyRotationProperty, -1.0f);
}

TEST(SkyboxRotator, WritesItsStartValueAndGrowsItWithoutWrapping) {
    rf::test::TestEngine t;
    RenderSettings::SetSkybox(SkyMaterial(7));
    auto& idle = MakeObject("Idle").AddComponent<SkyboxRotator>();
    t.Step();
    EXPECT_EQ(SkyRotation(), 0.0f) << "the defaults write 0 and do not turn";
    t.RunFor(1);
    EXPECT_EQ(SkyRotation(), 0.0f);

    idle.RotationPerSecond = 50;
    idle.ToggleSkyboxRotation();  // starts from the value reached and writes it at once
    EXPECT_EQ(SkyRotation(), 0.0f);
    t.RunFor(10);
    EXPECT_NEAR(SkyRotation(), 500.0f, 0.5f) << "grows past 360";
    idle.ToggleSkyboxRotation();
    // The running value is kept in initRotation itself, which is why a later toggle resumes from
    // it.
    const float stopped = idle.initRotation;
    EXPECT_EQ(SkyRotation(), stopped);
    t.RunFor(1);
    EXPECT_EQ(SkyRotation(), stopped);
}

TEST(SkyboxRotator, ANewSkyKeepsItsOwnValueUntilTheNextWrite) {
    rf::test::TestEngine t;
    RenderSettings::SetSkybox(nullptr);
    auto& rotator = MakeObject("Rotator").AddComponent<SkyboxRotator>();
    rotator.rotateEnabled = true;
    t.RunFor(1);
    EXPECT_NEAR(rotator.initRotation, 1.0f, 1e-3f) << "advances without a sky";

    // Clearing the field directly writes nothing to the sky, unlike a toggle, so the new material
    // still shows its 33 after the step. The later toggle replaces that with the 1 reached
    // earlier.
    rotator.rotateEnabled = false;
    auto& setter = MakeObject("Setter").AddComponent<SkyboxSetter>();
    setter.skybox = SkyMaterial(33);
    t.Step();
    EXPECT_EQ(RenderSettings::Skybox(), setter.skybox);
    EXPECT_EQ(SkyRotation(), 33.0f);
    rotator.ToggleSkyboxRotation();
    EXPECT_NEAR(SkyRotation(), 1.0f, 1e-3f);

    MakeObject("Clear").AddComponent<SkyboxSetter>();
    t.Step();
    EXPECT_EQ(RenderSettings::Skybox(), nullptr) << "an empty sky clears the scene's";
}

TEST(FogSetter, WritesItsFogOnTheFirstFrameAndOnUpdateFog) {
    rf::test::TestEngine t;
    // Fog off and a non-linear mode both differ from what the component writes, so the first two
    // checks can pass only after its write.
    RenderSettings::SetFog(false);
    RenderSettings::SetFogMode(rf::FogMode::ExponentialSquared);
    auto& fog = MakeObject("Fog").AddComponent<FogSetter>();
    t.Step();
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), rf::FogMode::Linear);
    EXPECT_EQ(RenderSettings::FogColor(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(RenderSettings::FogStartDistance(), 20.0f);
    EXPECT_EQ(RenderSettings::FogEndDistance(), 100.0f);
    EXPECT_EQ(RenderSettings::FogDensity(), 0.5f);

    fog.SetFogDensity(0.1f);
    t.Step();
    EXPECT_EQ(RenderSettings::FogDensity(), 0.5f) << "waits for UpdateFog";
    fog.UpdateFog();
    EXPECT_EQ(RenderSettings::FogDensity(), 0.1f);

    // With fog off, UpdateFog writes the switch but not the colour: the blue set here stays in the
    // component and the scene keeps white.
    fog.fog = false;
    fog.SetFogColor({0, 0, 1, 1});
    fog.UpdateFog();
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::FogColor(), glm::vec4(1, 1, 1, 1)) << "the rest is kept";

    fog.fog = true;
    fog.fogMode = static_cast<rf::FogMode>(9);
    fog.UpdateFog();
    EXPECT_EQ(RenderSettings::GetFogMode(), rf::FogMode::Linear);
    EXPECT_TRUE(t.log().Contains("[FogSetter] 'Fog': unknown fog mode 9, linear used"));
}

rf::GameObject& CameraObject(const char* name, glm::vec3 at) {
    rf::GameObject& c = MakeObject(name, at);
    c.SetTag(rf::Camera::kMainCameraTag);
    c.AddComponent<rf::Camera>();
    return c;
}

TEST(LookAtTarget, FacesTheMainCameraOrTurnsItsBackOnATarget) {
    rf::test::TestEngine t;
    rf::GameObject& first = CameraObject("First", {0, 0, -10});
    auto& sign = MakeObject("Sign").AddComponent<LookAtTarget>();
    sign.lookatMainCamera = true;
    // The main camera wins over the target: toward (0, 0, -10) forward is (0, 0, -1), while this
    // target would give (1, 0, 0).
    sign.target = MakeObject("Elsewhere", {10, 0, 0}).GetTransform();
    t.Step();
    EXPECT_LT(glm::distance(sign.GetTransform().Forward(), glm::vec3(0, 0, -1)), 1e-4f);

    // Both cameras carry the same tag, so the first must be inactive for the second to become the
    // main one. The sign has to pick up that change while running.
    first.SetActive(false);
    CameraObject("Second", {0, 10, 0});
    t.Step();
    EXPECT_LT(glm::distance(sign.GetTransform().Forward(), glm::vec3(0, 1, 0)), 1e-4f)
        << "the new main camera";

    auto& back = MakeObject("Back", {0, 0, 5}).AddComponent<LookAtTarget>();
    back.target = MakeObject("Eye", {0, 0, 0}).GetTransform();
    // Reversed, forward is (0, 0, 5) - (0, 0, 0), normalized to (0, 0, 1); facing the target would
    // give (0, 0, -1).
    back.negativeDirection = true;
    // With neither a target nor the main camera chosen, the rotation must stay exactly as set.
    auto& none = MakeObject("None").AddComponent<LookAtTarget>();
    none.GetTransform().SetEulerAngles({0, 45, 0});
    const glm::quat kept = none.GetTransform().Rotation();
    t.Step();
    EXPECT_LT(glm::distance(back.GetTransform().Forward(), glm::vec3(0, 0, 1)), 1e-4f)
        << "forward points from the target through the object";
    EXPECT_EQ(none.GetTransform().Rotation(), kept);
}

}  // namespace
}  // namespace ringfall
