#include "engine/render/GlRenderDeviceImpl.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/render/FullscreenWay.h"

namespace rf {

using namespace gl_detail;

namespace {

constexpr const char* kFullscreenFailed = "Fullscreen switch failed: {0}";
constexpr const char* kFullscreenUnavailable =
    "Fullscreen is not available on the {0} video driver; the window stays as it is";
constexpr const char* kFullscreenCovers =
    "No window manager handles fullscreen: the window covers the display instead";

}  // namespace

glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable) {
    wanted = glm::max(wanted, glm::ivec2(1));
    if (usable.x <= 0 || usable.y <= 0) return wanted;
    const int g = std::gcd(wanted.x, wanted.y);
    const glm::ivec2 unit = wanted / g;
    const int k = std::min(usable.x / unit.x, usable.y / unit.y);
    if (k >= 1) return unit * k;
    // An aspect too odd for whole steps (or a tiny display): scale and round down.
    const double scale = std::min(double(usable.x) / wanted.x, double(usable.y) / wanted.y);
    return glm::max(glm::ivec2(int(wanted.x * scale), int(wanted.y * scale)), glm::ivec2(1));
}

// The usable area of the display the window opens on, less the window's frame where the window
// manager reports one (nothing before the window exists, and nothing under Xvfb or offscreen).
glm::ivec2 gl_detail::UsableArea(SDL_Window* window) {
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return {0, 0};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    return {area.w - left - right, area.h - top - bottom};
}

// Shrinks the window so that it fits with its frame, once the frame is known.
void GlRenderDevice::Impl::FitFrame() {
    if (frameChecks <= 0 || fullscreen) return;
    --frameChecks;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0)
        return;
    frameChecks = 0;
    const glm::ivec2 framed = FitWindowSize(fitSize, UsableArea(window));
    if (framed == fitSize) return;
    SDL_SetWindowSize(window, framed.x, framed.y);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Moves the window over its display's bounds, without a border, or puts it back. Without a
// window manager the X server carries these out as asked.
void GlRenderDevice::Impl::CoverDisplay(bool on) {
    if (on == covering) return;
    if (on) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0)
            return;
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_RaiseWindow(window);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    covering = on;
}

bool GlRenderDevice::SetFullscreen(bool fullscreen) {
    Impl& d = *impl_;
    if (fullscreen == d.fullscreen) return true;
    // Leaving goes back the way it came in, whatever the window system says now.
    FullscreenWay way = FullscreenWay::WindowSystem;
    if (fullscreen) {
        way = FullscreenWayFor(d.window);
    } else if (d.covering) {
        way = FullscreenWay::CoverDisplay;
    }
    switch (way) {
        case FullscreenWay::Unavailable:
            Log::Info(kFullscreenUnavailable, VideoDriverName());
            return false;
        case FullscreenWay::CoverDisplay:
            if (fullscreen) Log::Info(kFullscreenCovers);
            d.CoverDisplay(fullscreen);
            if (d.covering != fullscreen) return false;
            break;
        case FullscreenWay::WindowSystem:
            if (SDL_SetWindowFullscreen(d.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
                0) {
                Log::Warning(kFullscreenFailed, SDL_GetError());
                return false;
            }
            break;
    }
    d.fullscreen = fullscreen;
    return true;
}

bool GlRenderDevice::IsFullscreen() const {
    return impl_->fullscreen;
}

void GlRenderDevice::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) impl_->FitFrame();
}

}  // namespace rf
