// The debug gizmo layer: off unless asked for, passes recorded, markers drawn over the frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "support/TestEngine.h"

namespace rf {

// Draws a green sphere of radius 1 at its object, and a red box when selected.
class GreenMarker : public Component, public GizmoSource {
public:
    void OnDrawGizmos() override {
        // The colour is set before the shape because the draw call takes none of its own.
        Gizmos::SetColor({0, 1, 0, 1});
        Gizmos::DrawSphere(GetTransform().Position(), 1.f);
    }
    // Differs from the general marker in both shape and colour, so a recorded item shows which of
    // the two methods made it.
    void OnDrawGizmosSelected() override {
        Gizmos::SetColor({1, 0, 0, 1});
        Gizmos::DrawCube(GetTransform().Position(), glm::vec3(2.f));
    }
};
RF_COMPONENT(GreenMarker) {}

namespace {

TEST(GizmoLayer, OffUnlessAskedForAndPassesRecorded) {
    for (bool on : {false, true}) {
        EngineConfig config = test::TestEngine::DefaultConfig();
        config.gizmos = on;
        test::TestEngine t(config);
        EXPECT_EQ(Gizmos::Enabled(), on);
        GameObject& o = GameObject::Create("Marked");
        o.AddComponent<GreenMarker>();
        GameObject& hidden = GameObject::Create("Hidden");
        hidden.AddComponent<GreenMarker>();
        hidden.SetActive(false);
        // Starts recording before the frame is stepped. The inactive object adds nothing, so the
        // count with gizmos on is 1 and not 2.
        GizmoRecorder record;
        t.Step();
        EXPECT_EQ(record.Items().size(), on ? 1u : 0u);

        // Run by hand (tests do): the selected pass draws again, after the general one.
        record.Clear();
        // From here on the expectations are the same for both settings: passes run by hand record
        // their items even when the layer is off.
        Gizmos::Select(o);
        EXPECT_EQ(Gizmos::RunPasses(), 2);
        ASSERT_EQ(record.Items().size(), 2u);
        EXPECT_EQ(record.Items()[0].shape, GizmoShape::Sphere);
        EXPECT_FALSE(record.Items()[0].selected);
        EXPECT_EQ(record.Items()[1].shape, GizmoShape::Box);
        EXPECT_TRUE(record.Items()[1].selected);
        EXPECT_EQ(record.Items()[1].color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(Gizmos::FrameItems().size(), 2u);
        // The selection is set through static calls and not through the engine object, so it is
        // cleared before the next round makes a new engine.
        Gizmos::ClearSelection();
    }
}

// The centre pixel of a 64x64 offscreen frame with a marker in front of the camera.
glm::ivec3 CentrePixel(bool gizmos) {
    const std::string dir = test::MakeTempDir();
    const std::string shot = dir + "/shot.png";
    {
        // The engine lives in an inner block and is gone before the picture is read.
        EngineConfig config = test::TestEngine::DefaultConfig();
        config.headless = false;
        config.width = config.height = 64;
        config.gizmos = gizmos;
        config.screenshot = shot;
        // Matches the two steps below.
        config.frames = 2;
        test::TestEngine t(config);
        EXPECT_FALSE(RenderSystem::Current()->Device().IsNull()) << "no offscreen GL context";
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag(Camera::kMainCameraTag);
        cam.GetTransform().SetPosition({0, 0, -5});
        auto& camera = cam.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
        GameObject::Create("Marked").AddComponent<GreenMarker>();
        t.Step(2);
    }
    Result<Image> loaded = LoadImageFile(shot);
    // EXPECT and not ASSERT, since a fatal assertion cannot return from a function that has a
    // result. After a failed load the empty image leads to -1 in every channel, which fails the
    // checks of the caller too.
    EXPECT_TRUE(loaded) << loaded.Error();
    const Image image = loaded.ValueOr(Image{});
    test::RemoveTree(dir);
    if (image.width != 64) return glm::ivec3(-1);
    // Four bytes per pixel: (32 * 64 + 32) * 4 = 8320.
    const std::size_t i = (std::size_t(32) * 64 + 32) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

TEST(GizmoLayer, MarkersShowOverTheFrameOnlyWhenOn) {
    // The marked object has no mesh, so with the layer off only the black background is left.
    const glm::ivec3 off = CentrePixel(false);
    EXPECT_EQ(off, glm::ivec3(0, 0, 0));
    const glm::ivec3 on = CentrePixel(true);
    // Loose limits leave room for shading on the sphere. Red stays low because nothing is selected
    // and the red box is not drawn.
    EXPECT_GT(on.g, 60);
    EXPECT_LT(on.r, 20);
}

}  // namespace
}  // namespace rf
