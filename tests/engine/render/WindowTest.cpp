#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/GlRenderDevice.h"

namespace rf {
namespace {

TEST(Window, FullscreenToggleKeys) {
    struct Case {
        const char* name;
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    const Case cases[] = {
        {"F11", SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true},
        {"Alt+Enter", SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true},
        {"Alt+keypad Enter", SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, true},
        {"Enter alone", SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false},
        {"F11 held down", SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false},
        {"F11 released", SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false},
        {"Alt+F4", SDL_KEYDOWN, SDLK_F4, KMOD_LALT, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        EXPECT_EQ(IsFullscreenToggle(e), c.toggles) << c.name;
    }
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
