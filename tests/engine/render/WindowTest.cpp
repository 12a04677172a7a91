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

}  // namespace
}  // namespace rf
