#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/render/FullscreenWay.h"
#include "engine/render/GlRenderDevice.h"

namespace rf {
namespace {

// The toggle reads the frame's keys, so that played-back input toggles as live keys do.
TEST(Window, FullscreenToggleKeys) {
    struct Press {
        KeyCode key;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Press> before;  // a frame earlier
        std::vector<Press> now;     // this frame
        bool toggles;
    };
    const Case cases[] = {
        {"F11", {}, {{KeyCode::F11, true}}, true},
        {"Alt+Enter", {}, {{KeyCode::LeftAlt, true}, {KeyCode::Return, true}}, true},
        {"Alt held, then Enter", {{KeyCode::LeftAlt, true}}, {{KeyCode::Return, true}}, true},
        {"Alt+keypad Enter", {}, {{KeyCode::RightAlt, true}, {KeyCode::KeypadEnter, true}}, true},
        {"Enter alone", {}, {{KeyCode::Return, true}}, false},
        {"F11 held down", {{KeyCode::F11, true}}, {}, false},
        {"F11 released", {{KeyCode::F11, true}}, {{KeyCode::F11, false}}, false},
        {"Alt+F4", {}, {{KeyCode::LeftAlt, true}, {KeyCode::F4, true}}, false},
        {"Enter held, then Alt", {{KeyCode::Return, true}}, {{KeyCode::LeftAlt, true}}, false},
    };
    for (const Case& c : cases) {
        InputState input;
        input.BeginFrame(0.0f);
        for (const Press& p : c.before) input.KeyChange(p.key, p.down);
        input.BeginFrame(0.1f);
        for (const Press& p : c.now) input.KeyChange(p.key, p.down);
        EXPECT_EQ(IsFullscreenToggle(input), c.toggles) << c.name;
    }
}

// Without a display to fill, the window system would believe the window grew to a pretend
// display's size while the surface stays as it was (a picture drawn for the wrong size): the
// switch is refused, said in the log, and the window keeps its size.
TEST(Window, FullscreenWithNoDisplayToFillIsRefused) {
    ASSERT_EQ(std::string(SDL_getenv("SDL_VIDEODRIVER")), "offscreen");
    auto device =
        GlRenderDevice::Create({.width = 90, .height = 160, .vsync = false, .hidden = true});
    ASSERT_TRUE(device);
    LogCapture log;
    EXPECT_FALSE(device->SetFullscreen(true));
    EXPECT_FALSE(device->IsFullscreen());
    EXPECT_EQ(device->DrawableSize(), glm::ivec2(90, 160));
    EXPECT_TRUE(log.Contains("Fullscreen is not available on the offscreen video driver"));
}

// The first window takes the largest size of the game's portrait shape that the display's usable
// area holds: smaller on a laptop, larger on a big screen, the shape exact.
TEST(Window, FitsTheDisplayKeepingItsShape) {
    struct Case {
        const char* display;
        glm::ivec2 wanted, usable, fitted;
    };
    const Case cases[] = {
        {"1080 lines, a 40-pixel panel", {720, 1280}, {1920, 1040}, {585, 1040}},
        {"1080 lines, no panel", {720, 1280}, {1920, 1080}, {603, 1072}},
        {"1366x768 laptop", {720, 1280}, {1366, 728}, {405, 720}},
        {"exactly the wanted size", {720, 1280}, {720, 1280}, {720, 1280}},
        {"1440 lines: grows", {720, 1280}, {2560, 1400}, {783, 1392}},
        {"2160 lines", {720, 1280}, {3840, 2160}, {1215, 2160}},
        {"a portrait display", {720, 1280}, {1080, 1880}, {1053, 1872}},
        {"narrow: the width decides", {720, 1280}, {500, 2000}, {495, 880}},
        {"no usable area known", {720, 1280}, {0, 0}, {720, 1280}},
        {"a tiny display", {720, 1280}, {8, 8}, {4, 8}},
        {"a shape with no whole steps", {721, 1280}, {1920, 1040}, {585, 1040}},
        {"a landscape shape", {1280, 720}, {1920, 1040}, {1840, 1035}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 got = FitWindowSize(c.wanted, c.usable);
        EXPECT_EQ(got, c.fitted) << c.display << ": " << got.x << "x" << got.y;
    }
}

}  // namespace
}  // namespace rf
