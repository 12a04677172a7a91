#pragma once
// The drawing back end: an OpenGL window (or offscreen surface, GlRenderDevice.h), or the null
// device of headless runs (NullRenderDevice.h).

#include <glm/vec2.hpp>

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/UiDrawList.h"

namespace rf {

/// A render back end. A frame is BeginFrame, DrawView per camera, DrawUi, Capture, Present.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// True for the device that draws nothing.
    virtual bool IsNull() const = 0;
    /// Size of the drawing area in pixels.
    virtual glm::ivec2 DrawableSize() const = 0;
    /// Starts a frame; resets the frame's counts.
    virtual void BeginFrame() = 0;
    /// Draws one camera's view of a queue into its viewport.
    virtual void DrawView(const CameraView& camera, const RenderEnvironment& environment,
                          const RenderQueue& queue) = 0;
    /// Draws the interface over what was drawn so far.
    virtual void DrawUi(const UiDrawList& list) = 0;
    /// Reads the whole frame drawn so far as RGB rows, top-down; false when it cannot.
    virtual bool Capture(CapturedFrame& out) = 0;
    /// Shows the frame.
    virtual void Present() = 0;
    /// Waits until the GPU has finished everything asked so far (for timing).
    virtual void Finish() {}
    /// Counts of the frame since BeginFrame.
    virtual const FrameStats& Stats() const = 0;
};

}  // namespace rf
