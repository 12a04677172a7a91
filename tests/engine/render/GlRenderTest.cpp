// Drawing with a real OpenGL context (SDL_VIDEODRIVER=offscreen).

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rf {
namespace {

// A few lit slabs of a ring, a ball, a grey pole, fog and a gradient sky.
constexpr const char* kGoldenScene = R"({
  "settings": { "render": {
    "sky": "materials/TestSky", "fog": true, "fogMode": "Linear",
    "fogColor": [0.95, 0.82, 0.88, 1], "fogStartDistance": 6, "fogEndDistance": 24,
    "ambientLight": [0.45, 0.45, 0.45, 1] } },
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -8], "rotation": [28, 0, 0],
      "components": [ { "type": "Camera", "fieldOfView": 60 } ] },
    { "name": "Sun", "rotation": [50, -30, 0], "components": [ { "type": "Light" } ] },
    { "name": "Pole", "position": [0, -4, 0], "scale": [1, 5, 1], "components": [
      { "type": "MeshFilter", "mesh": "cylinder" },
      { "type": "MeshRenderer", "materials": ["materials/TestGrey"] } ] },
    { "name": "Red", "rotation": [0, 0, 0], "components": [
      { "type": "MeshFilter", "mesh": { "shape": "ringSector", "innerRadius": 0.5, "outerRadius": 2.2, "angle": 85, "thickness": 0.4 } },
      { "type": "MeshRenderer", "materials": ["materials/TestRed"] } ] },
    { "name": "Green", "rotation": [0, 90, 0], "components": [
      { "type": "MeshFilter", "mesh": { "shape": "ringSector", "innerRadius": 0.5, "outerRadius": 2.2, "angle": 85, "thickness": 0.4 } },
      { "type": "MeshRenderer", "materials": ["materials/TestGreen"] } ] },
    { "name": "Blue", "rotation": [0, 180, 0], "components": [
      { "type": "MeshFilter", "mesh": { "shape": "ringSector", "innerRadius": 0.5, "outerRadius": 2.2, "angle": 85, "thickness": 0.4 } },
      { "type": "MeshRenderer", "materials": ["materials/TestBlue"] } ] },
    { "name": "Yellow", "rotation": [0, 270, 0], "components": [
      { "type": "MeshFilter", "mesh": { "shape": "ringSector", "innerRadius": 0.5, "outerRadius": 2.2, "angle": 85, "thickness": 0.4 } },
      { "type": "MeshRenderer", "materials": ["materials/TestYellow"] } ] },
    { "name": "Far", "position": [0, -6, 0], "rotation": [0, 45, 0], "components": [
      { "type": "MeshFilter", "mesh": { "shape": "ringSector", "innerRadius": 0.5, "outerRadius": 2.2, "angle": 270, "thickness": 0.4 } },
      { "type": "MeshRenderer", "materials": ["materials/TestBlue"] } ] },
    { "name": "Ball", "position": [0, 0.7, -1.3], "components": [
      { "type": "MeshFilter", "mesh": "sphere" },
      { "type": "MeshRenderer", "materials": ["materials/TestBall"] } ] }
  ] })";

// Size of both the rendered shot and the stored picture; the pixel loop relies on the two being
// equal.
constexpr int kGoldenWidth = 180;
constexpr int kGoldenHeight = 320;

// The one path used both for reading the stored picture and for rewriting it.
std::string GoldenFile() {
    return std::string(RINGFALL_TEST_DATA_DIR) + "/render/golden-scene.png";
}

// The scene file renders offscreen through the engine, and --screenshot writes it; the result
// matches the stored picture within a small tolerance. RINGFALL_UPDATE_GOLDEN=1 rewrites it.
TEST(GlRender, SceneFileMatchesTheGoldenImage) {
    const std::string dir = test::MakeTempDir();
    const std::string shot = dir + "/shot.png";
    {
        // The engine is confined to this block, so the shot is read only after it has shut down.
        EngineConfig config = test::OffscreenRenderConfig(kGoldenWidth, kGoldenHeight);
        config.screenshot = shot;
        config.frames = 2;
        test::TestEngine t(config);
        ASSERT_FALSE(RenderSystem::Current()->Device().IsNull()) << "no offscreen GL context";
        t.LoadScene(kGoldenScene, "Golden", LoadSceneMode::Single);
        EXPECT_TRUE(RenderSettings::Fog());
        // Checks that the scene's own settings were taken over before any pixels are compared; a
        // difference there would otherwise show only as a wrong picture.
        EXPECT_EQ(RenderSettings::FogEndDistance(), 24.f);
        ASSERT_TRUE(RenderSettings::Skybox());
        t.Step(2);
        EXPECT_TRUE(t.log().Has("Screenshot written: " + shot));
        // The scene has seven mesh objects and a sky, so staying within five calls means that
        // several objects share one.
        EXPECT_LE(RenderSystem::Current()->LastFrameStats().drawCalls, 5);
    }
    Result<Image> loadedShot = LoadImageFile(shot);
    ASSERT_TRUE(loadedShot) << loadedShot.Error();
    const Image& actual = *loadedShot;
    ASSERT_EQ(actual.width, kGoldenWidth);
    ASSERT_EQ(actual.height, kGoldenHeight);
    // Only the first character is looked at, and an unset or empty variable leaves the file alone.
    // The size checks come first, so a shot of the wrong size is not stored. After a rewrite the
    // comparison below still runs, against the file just copied.
    if (const char* update = std::getenv("RINGFALL_UPDATE_GOLDEN"); update && *update == '1') {
        std::filesystem::copy_file(shot, GoldenFile(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Result<Image> loadedGolden = LoadImageFile(GoldenFile());
    ASSERT_TRUE(loadedGolden) << loadedGolden.Error();
    const Image& golden = *loadedGolden;
    ASSERT_EQ(golden.width, actual.width);
    ASSERT_EQ(golden.height, actual.height);
    int off = 0;
    double total = 0;
    // Steps over whole pixels of four bytes; the inner loop stops at 3, so alpha is not compared.
    for (std::size_t i = 0; i < golden.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(golden.pixels[i + c]) - int(actual.pixels[i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        // A pixel counts once, by its worst channel: differences of 20, 0 and 0 count, while 16,
        // 16 and 16 do not.
        if (worst > 16) off++;
    }
    const int pixels = golden.width * golden.height;
    // 180 * 320 = 57600 pixels, so at most 115 may be off, which leaves room for small changes
    // along edges.
    EXPECT_LE(off, pixels / 500) << "pixels that differ by more than 16 in a channel";
    // Catches a slight shift of the whole picture that the count above lets through: if every
    // channel were off by 2, no pixel would pass 16, yet the mean would be 2.
    EXPECT_LT(total / (pixels * 3.0), 1.0) << "mean channel difference";
    test::RemoveTree(dir);
}

// A tinted sprite and a red label drawn through the engine, read back from --screenshot.
TEST(GlRender, SpriteTintAndWorldTextShow) {
    const std::string dir = test::MakeTempDir();
    const std::string shot = dir + "/shot.png";
    {
        EngineConfig config = test::OffscreenRenderConfig(64, 64);
        config.screenshot = shot;
        // One frame, matching the single step below.
        config.frames = 1;
        test::TestEngine t(config);
        // The sprite is centred on the view axis and covers the middle pixel, while the label sits
        // higher, at y = 1.7. The label's red comes from the markup in its text, not from a colour
        // field.
        t.LoadScene(R"({ "objects": [
          { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -5], "components": [
            { "type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1] } ] },
          { "name": "Pad", "components": [
            { "type": "SpriteRenderer", "color": [0, 1, 0, 0.5], "size": [2, 2] } ] },
          { "name": "Label", "position": [0, 1.7, 0], "components": [
            { "type": "TextMesh", "text": "<color=#ff0000>+7</color>", "characterSize": 0.9 } ] } ] })",
                    "Sprites", LoadSceneMode::Single);
        t.Step();
    }
    Result<Image> loaded = LoadImageFile(shot);
    ASSERT_TRUE(loaded) << loaded.Error();
    const Image& image = *loaded;
    const std::uint8_t* centre = &image.pixels[(32 * 64 + 32) * 4];
    // Alpha 0.5 over black gives 0.5 * 255 = 127.5; the tolerance covers rounding.
    EXPECT_NEAR(centre[1], 128, 3) << "half-transparent green over black";
    EXPECT_EQ(centre[0], 0);
    int red = 0;
    // Image rows run from the top down, so the first 20 rows are the part above the sprite.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t* p = &image.pixels[(y * 64 + x) * 4];
            // Adds 1 for each pixel that is clearly red. The sprite's green cannot count, as its
            // red channel is 0.
            red += p[0] > 100 && p[1] < 40 && p[2] < 40;  // small glyphs blend with the black
        }
    }
    EXPECT_GT(red, 5) << "the label above the sprite";
    test::RemoveTree(dir);
}

// A real device on a hidden window without an engine around it, so a test issues BeginFrame, the
// draws and Present itself and can look at the pixels between them.
struct Offscreen {
    // Stays null when no context could be made, which is why the tests assert it before they draw.
    std::unique_ptr<GlRenderDevice> device;
    Offscreen(int w, int h) {
        std::string error;
        device = GlRenderDevice::Create({.width = w, .height = h, .vsync = false, .hidden = true},
                                        &error);
        // A constructor cannot use a fatal assertion, so this only records the reason; stopping is
        // left to the test.
        EXPECT_TRUE(device) << error;
    }
    // Captures the whole frame at each call. The tests read their pixels after drawing and before
    // they present.
    glm::u8vec3 Pixel(int x, int yFromTop) {
        CapturedFrame f;
        EXPECT_TRUE(device->Capture(f));
        // Three bytes per pixel, rows from the top: in a frame 64 wide, pixel (8, 60) starts at
        // (60 * 64 + 8) * 3 = 11544.
        const std::size_t i = (std::size_t(yFromTop) * f.width + x) * 3;
        return {f.rgb[i], f.rgb[i + 1], f.rgb[i + 2]};
    }
};

// A material whose alpha fades draws blended over what lies behind it.
TEST(GlRender, AlphaFadeShows) {
    Offscreen gl(64, 64);
    ASSERT_TRUE(gl.device);
    const Mesh sphere = CreateSphere();
    CameraView view;
    view.projection = PerspectiveProjection(60.f, 1.f, 0.3f, 100.f);
    view.clear = ClearMode::SolidColor;
    // Pure blue behind a pure red object, so as alpha falls the weight moves from the red channel
    // to the blue one and each can be checked alone.
    view.background = {0.f, 0.f, 1.f, 1.f};
    // Both kinds run the same three alphas and have to give the same colours.
    for (ShaderKind kind : {ShaderKind::Unlit, ShaderKind::Lit}) {
        for (float alpha : {1.f, 0.5f, 0.f}) {
            SCOPED_TRACE(testing::Message() << ShaderKindName(kind) << " alpha " << alpha);
            Material m(kind);
            m.SetMainColor({1.f, 0.f, 0.f, alpha});
            RenderQueue queue;
            // The matrix scales first and moves second, so the sphere grows about its own centre
            // and stays on the view axis, 3 in front of the camera.
            queue.AddMesh(sphere, m,
                          glm::scale(glm::translate(glm::mat4(1.f), {0, 0, 3}), glm::vec3(2.f)));
            RenderEnvironment env;
            env.ambient = glm::vec3(1.f);  // lit red stays fully red
            gl.device->BeginFrame();
            gl.device->DrawView(view, env, queue);
            const glm::u8vec3 centre = gl.Pixel(32, 32);
            // Alpha 1 gives red 255 and blue 0, alpha 0.5 about 127.5 of each, and alpha 0 leaves
            // the background untouched.
            EXPECT_NEAR(centre.r, 255 * alpha, 3);
            EXPECT_NEAR(centre.b, 255 * (1 - alpha), 3);
            gl.device->Present();
        }
    }
}

// The interface list draws images and colours in screen pixels (origin bottom left) and clips.
TEST(GlRender, InterfaceListDrawsImagesColoursAndClips) {
    Offscreen gl(64, 64);
    ASSERT_TRUE(gl.device);
    // Shared between the test and the list, so the change made further down reaches the same list
    // without adding the rectangle again.
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 2;
    image->pixels = {255, 0,   0, 255, 255, 0,   0, 255,   // top row: red
                     0,   255, 0, 255, 0,   255, 0, 255};  // bottom row: green
    image->version = 1;
    UiDrawList list;
    // White as the tint leaves the image's own colours unchanged.
    list.AddRect({0, 0, 32, 64}, glm::vec4(1.f), image);
    // Without an image the rectangle is plain yellow. It spans x 32 to 64, but the clip ends at 32
    // + 16 = 48: x = 40 is yellow and x = 56 keeps the background.
    list.AddRect({32, 0, 32, 64}, {1, 1, 0, 1}, nullptr, {0, 0, 1, 1}, {32, 0, 16, 64, true});
    CameraView view;
    view.clear = ClearMode::SolidColor;
    view.background = {0, 0, 0, 1};
    gl.device->BeginFrame();
    // The empty queue adds no draws; this call is here to clear the target to black.
    gl.device->DrawView(view, {}, RenderQueue{});
    gl.device->DrawUi(list);
    // One call for each rectangle, as they differ in image and clip; the clear does not count.
    EXPECT_EQ(gl.device->Stats().drawCalls, 2);
    // Pixel counts rows from the top while the list counts from the bottom, so row 4 is near the
    // upper edge.
    EXPECT_EQ(gl.Pixel(8, 4), glm::u8vec3(255, 0, 0)) << "the image's top row at the top";
    EXPECT_EQ(gl.Pixel(8, 60), glm::u8vec3(0, 255, 0));
    EXPECT_EQ(gl.Pixel(40, 32), glm::u8vec3(255, 255, 0));
    EXPECT_EQ(gl.Pixel(56, 32), glm::u8vec3(0, 0, 0)) << "outside the clip";
    gl.device->Present();
    // A changed image is uploaded again.
    image->pixels.assign(16, 255);
    // The image object and its size stay the same, so the raised version is the sign that its
    // bytes are new.
    image->version++;
    gl.device->BeginFrame();
    gl.device->DrawView(view, {}, RenderQueue{});
    gl.device->DrawUi(list);
    // This spot was green in the first frame.
    EXPECT_EQ(gl.Pixel(8, 60), glm::u8vec3(255, 255, 255));
}

// Each kind of sky, read back at the top, the middle and the bottom of the screen: gradients by
// the view direction's height and by screen row (linear or curved by an exponent), and a
// panorama texture tinted by the main colour.
TEST(GlRender, EverySkyKindDrawsItsColours) {
    const glm::vec4 top{0, 0, 1, 1}, bottom{1, 0, 0, 1};
    // The colour mix(bottom, top, t) as bytes.
    auto gradient = [&](float t) { return glm::vec3(glm::mix(bottom, top, t)) * 255.f; };
    // All four pixels are alike, so the result does not depend on where the panorama is sampled.
    Image solid{2, 2, {}, 1};
    for (int i = 0; i < 4; ++i) solid.pixels.insert(solid.pixels.end(), {200, 100, 50, 255});
    auto panorama = std::make_shared<Texture>(solid, "panorama");
    struct Case {
        const char* name;
        bool screen;
        float exponent;
        bool textured;
        // The gradient is half way at the centre and the exponent is applied to that: 0.5 squared
        // is 0.25, about (191, 0, 64), while linear stays at 0.5. The panorama gives (200, 100,
        // 50) times the tint (1, 0.5, 1), which is (200, 50, 50).
        glm::vec3 middle;  // expected at the centre row; the top row is nearer `top`
    } cases[] = {
        {"height, exponent 2", false, 2.f, false, gradient(0.25f)},
        {"screen, exponent 2", true, 2.f, false, gradient(0.25f)},
        {"screen, linear", true, 1.f, false, gradient(0.5f)},
        {"panorama", false, 1.f, true, {200.f, 50.f, 50.f}},
    };
    // One engine and one scene serve all the cases; only the sky material is exchanged between
    // frames.
    EngineConfig config = test::OffscreenRenderConfig(32, 64);
    test::TestEngine t(config);
    RenderDevice& device = RenderSystem::Current()->Device();
    ASSERT_FALSE(device.IsNull()) << "no offscreen GL context";
    t.LoadScene(R"({ "objects": [ { "name": "Cam", "tag": "MainCamera",
                     "components": [ { "type": "Camera" } ] } ] })",
                "Sky", LoadSceneMode::Single);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sky = std::make_shared<Material>(ShaderKind::Sky);
        // The main colour has two roles: the upper end of a gradient, or the tint of a panorama.
        sky->SetMainColor(c.textured ? glm::vec4(1, 0.5f, 1, 1) : top);
        sky->SetColor(MaterialProperty::kBottomColor, bottom);
        sky->SetFloat(MaterialProperty::kExponent, c.exponent);
        sky->SetFloat("_ScreenSpace", c.screen ? 1.f : 0.f);
        if (c.textured) sky->SetMainTexture(panorama);
        // Set before the step, so the frame captured below already shows this sky.
        RenderSettings::Current().skybox = sky;
        t.Step();
        CapturedFrame frame;
        ASSERT_TRUE(device.Capture(frame));
        // Reads column 16, the middle of the 32 pixel wide frame.
        auto at = [&](int row) {
            const std::uint8_t* p = &frame.rgb[(std::size_t(row) * frame.width + 16) * 3];
            return glm::vec3(p[0], p[1], p[2]);
        };
        const glm::vec3 middle = at(32);
        // With 64 rows, row 32 lies just below the exact middle: for the linear screen gradient t
        // is about 0.492 and not 0.5, some 2 steps of 255, which the tolerance covers.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(middle[k], c.middle[k], 4.f) << "channel " << k;
        if (c.textured) {
            // An even texture gives the same colour at every height.
            EXPECT_EQ(at(0), middle);
        } else {
            // Rows run top down: the top row is bluer than the middle, the bottom redder.
            EXPECT_GT(at(0).b, middle.b + 20.f);
            // With exponent 2 the middle already has red at about 191, so at most 64 is left to
            // gain; hence a smaller margin than for blue.
            EXPECT_GT(at(63).r, middle.r + 10.f);
        }
    }
    // Each kind drew with its own program: none fell back to the general one.
    EXPECT_TRUE(t.log().Lines(LogLevel::Error).empty());
}

// Both scenes load on one engine, so the second load also shows whether settings carry over from
// the first.
TEST(RenderSettingsFile, BadSettingIsReportedWithSceneAndKey) {
    test::TestEngine t(test::HeadlessRenderConfig());
    t.LoadScene(R"({"settings": {"render": {"fog": true, "fogMode": "Cloudy"}}, "objects": []})",
                "Foggy", LoadSceneMode::Single);
    EXPECT_TRUE(RenderSettings::Fog()) << "what was read before the bad key stays";
    EXPECT_TRUE(t.log().Contains("settings.render.fogMode")) << "the error names the key";
    // This scene leaves "fog" out, so the value checked next can only come from the defaults.
    t.LoadScene(R"({"settings": {"render": {"fogMode": 3, "fogDensity": 0.1}}, "objects": []})",
                "Other", LoadSceneMode::Single);
    EXPECT_FALSE(RenderSettings::Fog()) << "a new scene starts from the defaults";
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);
    // The density of 0.1 alone must not dim anything: squared exponential fog would leave about
    // 0.37 at distance 10, while fog that is off leaves 1.
    EXPECT_NEAR(FogVisibility(RenderSettings::Current().fog, 10.f), 1.f, 1e-6f) << "fog is off";
}

}  // namespace
}  // namespace rf
