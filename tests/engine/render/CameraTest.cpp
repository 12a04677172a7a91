/*
 * Checks how cameras map points between world and screen, which camera counts as the main one, and
 * how renderers announce that they are about to be drawn. Each test makes its engine first, builds
 * a small scene in code and reads the results back, after stepping frames where something has to
 * be drawn. A counting component placed next to a renderer records those announcements and the
 * camera behind them. The expected numbers are frames stepped times cameras that see the object.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rf {
namespace {

TEST(Camera, WorldToScreenAndBackRoundTrip) {
    test::TestEngine t(test::HeadlessRenderConfig());
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        bool orthographic;
        glm::vec4 rect;
    };
    const Case cases[] = {
        {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"turned and moved", {3, 5, -8}, {25, -40, 10}, false, {0, 0, 1, 1}},
        {"orthographic", {0, 2, -5}, {10, 0, 0}, true, {0, 0, 1, 1}},
        {"half viewport", {1, 1, -4}, {0, 15, 0}, false, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    // Points in the camera's own space, all with positive z and so in front of it.
    const glm::vec3 points[] = {{0, 0, 5}, {1.5f, -2, 7}, {-3, 4, 12}, {0.2f, 0.1f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = GameObject::Create("Cam");
        o.GetTransform().SetPosition(c.position);
        o.GetTransform().SetEulerAngles(c.euler);
        Camera& cam = o.AddComponent<Camera>();
        cam.orthographic = c.orthographic;
        cam.rect = c.rect;
        for (glm::vec3 local : points) {
            // Going from camera space to world space first makes the expected depth known without
            // a second calculation: the object is moved and turned but not scaled, so local z is
            // the distance along the view axis.
            const glm::vec3 world = o.GetTransform().TransformPoint(local);
            const glm::vec3 screen = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance along the view axis";
            const glm::vec3 back = cam.ScreenToWorldPoint(screen);
            // The errors of both conversions add up here, and the tolerance is twice the one for
            // depth.
            EXPECT_NEAR(glm::distance(back, world), 0.f, 2e-3f);
        }
        // The view axis meets the middle of the camera's pixel rectangle; up and right grow y, x.
        const glm::vec4 px = cam.PixelRect();
        // PixelRect holds left, bottom, width and height in x, y, z, w. With rect {0.5, 0.25, 0.5,
        // 0.5} the middle lies three quarters across the target and half way up.
        const glm::vec3 centre =
            cam.WorldToScreenPoint(o.GetTransform().TransformPoint({0, 0, 10}));
        EXPECT_NEAR(centre.x, px.x + px.z / 2, 0.01f);
        EXPECT_NEAR(centre.y, px.y + px.w / 2, 0.01f);
        // Both offsets are taken in camera space at the same depth, 10, so the turn and roll of
        // the second case do not change which way the point has to move.
        EXPECT_GT(cam.WorldToScreenPoint(o.GetTransform().TransformPoint({0, 1, 10})).y, centre.y);
        EXPECT_GT(cam.WorldToScreenPoint(o.GetTransform().TransformPoint({1, 0, 10})).x, centre.x);
        // One engine serves all the cases, so each removes its camera and steps a frame before the
        // next creates another.
        Destroy(&o);
        t.Step();
    }
}

TEST(Camera, MainIsTheActiveTaggedCamera) {
    test::TestEngine t(test::HeadlessRenderConfig());
    GameObject& other = GameObject::Create("Other");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject& main = GameObject::Create("Main");
    main.SetTag(Camera::kMainCameraTag);
    Camera& cam = main.AddComponent<Camera>();
    GameObject& confetti = GameObject::Create("Confetii");
    confetti.GetTransform().SetParent(&main.GetTransform());
    EXPECT_EQ(Camera::Main(), &cam);
    EXPECT_EQ(Camera::Main()->GetTransform().Find("Confetii"), &confetti.GetTransform());
    // The component is switched off while its object stays active; further down the component is
    // on again and the object is switched off. Either one alone has to hide the camera, and the
    // untagged one is still not returned.
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    cam.SetEnabled(true);
    main.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Counts the "about to be drawn" calls and which camera made them.
class DrawWatcher : public Component, public WillRenderReceiver {
public:
    void OnWillRenderObject() override {
        calls++;
        // Has to be read during the call: the current camera is null again once the frame is over.
        lastCamera = Camera::Current();
    }
    // Adds up over frames and cameras and is not reset, so tests compare it with a running total.
    int calls = 0;
    // Not owned; null until the first call.
    Camera* lastCamera = nullptr;
};
RF_COMPONENT(DrawWatcher) {}

TEST(Camera, NullDeviceTellsRenderersBeforeEachCameraDraws) {
    struct Case {
        const char* name;
        int cameras;
        bool rendererEnabled;
        bool objectActive;
        // One bit per layer: -1 draws every layer, ~1 clears bit 0, the layer the box is on
        // because no other is set.
        int cullingMask;
        glm::vec3 position;
        // Calls in one frame summed over the cameras, so two cameras that both see the box give 2.
        int expectedPerFrame;
    };
    const Case cases[] = {
        {"one camera", 1, true, true, -1, {0, 0, 0}, 1},
        {"two cameras", 2, true, true, -1, {0, 0, 0}, 2},
        {"renderer disabled", 1, false, true, -1, {0, 0, 0}, 0},
        {"object inactive", 1, true, false, -1, {0, 0, 0}, 0},
        {"layer not drawn", 1, true, true, ~1, {0, 0, 0}, 0},
        {"behind the camera", 1, true, true, -1, {0, 0, -20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop so that each case starts without the objects of the one before.
        test::TestEngine t(test::HeadlessRenderConfig());
        ASSERT_TRUE(RenderSystem::Current()->Device().IsNull());
        Camera* first = nullptr;
        for (int i = 0; i < c.cameras; ++i) {
            GameObject& cam = GameObject::Create("Cam");
            // The cameras look along +z from z = -10: a box at 0 is 10 in front of them, one at
            // -20 is 10 behind.
            cam.GetTransform().SetPosition({0, 0, -10});
            Camera& camera = cam.AddComponent<Camera>();
            camera.cullingMask = c.cullingMask;
            camera.depth = float(i);
            if (!first) first = &camera;
        }
        GameObject& box = GameObject::Create("Box");
        box.GetTransform().SetPosition(c.position);
        box.AddComponent<MeshFilter>().mesh = BuiltinMesh("cube");
        box.AddComponent<MeshRenderer>().SetEnabled(c.rendererEnabled);
        DrawWatcher& watcher = box.AddComponent<DrawWatcher>();
        box.SetActive(c.objectActive);
        t.Step(3);
        // Three frames with two cameras give 6 calls.
        EXPECT_EQ(watcher.calls, 3 * c.expectedPerFrame);
        // With one call per frame there is a single camera, so the last caller is known.
        if (c.expectedPerFrame == 1) {
            EXPECT_EQ(watcher.lastCamera, first);
        }
        EXPECT_EQ(box.GetComponent<MeshRenderer>()->IsVisible(), c.expectedPerFrame > 0);
        EXPECT_EQ(Camera::Current(), nullptr) << "only set while drawing";
    }
}

// The renderer keeps what it found on its object between frames; components added or destroyed
// after it has drawn must still be seen: a receiver added late is told, a mesh filter destroyed
// stops the drawing, and a new one is drawn.
TEST(Camera, RendererNoticesComponentsChangedAfterItDrew) {
    test::TestEngine t(test::HeadlessRenderConfig());
    GameObject& cam = GameObject::Create("Cam");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<MeshFilter>().mesh = BuiltinMesh("cube");
    box.AddComponent<MeshRenderer>();
    // Reads the figures afresh at each call, so it describes the latest frame stepped.
    auto triangles = [] { return RenderSystem::Current()->LastFrameStats().triangles; };
    t.Step(2);
    const auto cube = triangles();
    // A count of zero would make the later comparisons meaningless, so the test stops here.
    ASSERT_GT(cube, 0);

    DrawWatcher& watcher = box.AddComponent<DrawWatcher>();
    t.Step(2);
    // Two frames with one camera, counted from when the watcher was added; the two frames before
    // that are not included.
    EXPECT_EQ(watcher.calls, 2);

    Destroy(box.GetComponent<MeshFilter>());
    t.Step(2);
    EXPECT_EQ(triangles(), 0);
    EXPECT_EQ(watcher.calls, 4) << "still told: without a mesh the renderer is not culled";

    // A sphere has a different triangle count from the cube, so the last check tells the new mesh
    // from a remembered old one.
    box.AddComponent<MeshFilter>().mesh = BuiltinMesh("sphere");
    // The watcher must not be read after this.
    Destroy(&watcher);
    t.Step(2);
    EXPECT_GT(triangles(), 0);
    EXPECT_NE(triangles(), cube);
}

}  // namespace
}  // namespace rf
