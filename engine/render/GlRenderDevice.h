#pragma once
// The OpenGL 3.3 core device: an SDL window (or an offscreen surface under
// SDL_VIDEODRIVER=offscreen) with its context, and everything it draws.

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameIdentity.h"
#include "engine/render/RenderDevice.h"

union SDL_Event;
struct SDL_Window;

namespace rf {

/// How the window opens.
struct WindowOptions {
    std::string title = Game().name;
    int width = 720;  ///< portrait 9:16 by default
    int height = 1280;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    /// Shrink or grow the window, keeping its aspect, to the largest that the display's usable
    /// area holds (off when the size was asked for).
    bool fitDisplay = false;
    /// The kinds of draw to warm the driver for at start, a list as DrawKindsDrawn gives it
    /// (one a line); none when empty.
    std::string warmUpList{};
    /// How many threads warm them.
    int warmUpThreads = 2;
};

/// The largest size of `wanted`'s aspect that fits in `usable`, both in screen coordinates:
/// whole multiples of the aspect's smallest size (9x16 for 720x1280) where one fits, so the
/// aspect stays exact. `wanted` as it is when `usable` is empty; never under 1 on a side.
glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable);

/// Draws with OpenGL 3.3 core through libepoxy into an SDL window.
class GlRenderDevice final : public RenderDevice {
public:
    /// Opens the window and its context; nullptr with `error` when either fails.
    static std::unique_ptr<GlRenderDevice> Create(const WindowOptions& options,
                                                  std::string* error = nullptr);
    ~GlRenderDevice() override;

    bool IsNull() const override { return false; }
    glm::ivec2 DrawableSize() const override;
    void BeginFrame() override;
    void DrawView(const CameraView& camera, const RenderEnvironment& environment,
                  const RenderQueue& queue) override;
    void DrawUi(const UiDrawList& list) override;
    bool Capture(CapturedFrame& out) override;
    void Present() override;
    void Finish() override;
    const FrameStats& Stats() const override;

    /// The SDL window.
    SDL_Window* Window() const;
    /// Switches between fullscreen (the display's size) and the window: through the window
    /// system, or by covering the display where no window manager answers; false, with a log
    /// line, and nothing changed where the switch cannot be made.
    bool SetFullscreen(bool fullscreen);
    /// True while fullscreen.
    bool IsFullscreen() const;
    /// Reacts to window events (the window's frame, once the window manager reports it).
    void HandleEvent(const SDL_Event& event);
    /// The kinds of draw made so far, one line each in the order first made: the list that
    /// WindowOptions::warmUpList takes.
    std::vector<std::string> DrawKindsDrawn() const;
    /// True until every kind of the warm-up list is warmed and taken onto this device's context
    /// (a few milliseconds of each frame's start).
    bool WarmingUp() const;
    /// The GL renderer's name (for logs).
    std::string RendererName() const;

private:
    struct Impl;
    explicit GlRenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf
