#include "engine/platform/ScreenSleep.h"

#include <SDL.h>

namespace rf {

void DesktopScreenSleep::Set(ScreenSleep mode) {
    mode_ = mode;
    // Without video there is no screen to keep awake; the mode is kept for when it matters.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (mode == ScreenSleep::Never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace rf
