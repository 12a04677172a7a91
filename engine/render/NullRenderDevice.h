#pragma once
// The device of headless runs: it draws nothing but counts what it would draw.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderDevice.h"

namespace rf {

/// Draws nothing; plans the same draw calls as the GL device and captures its clear colour.
class NullRenderDevice final : public RenderDevice {
public:
    /// A null device with a drawing area of the given size.
    explicit NullRenderDevice(glm::ivec2 size = {720, 1280}) : size_(size) {}

    bool IsNull() const override { return true; }
    glm::ivec2 DrawableSize() const override { return size_; }
    /// Changes the reported size (as a window resize would).
    void SetDrawableSize(glm::ivec2 size) { size_ = size; }
    void BeginFrame() override;
    void DrawView(const CameraView& camera, const RenderEnvironment& environment,
                  const RenderQueue& queue) override;
    void DrawUi(const UiDrawList& list) override;
    bool Capture(CapturedFrame& out) override;
    void Present() override { presented_++; }
    const FrameStats& Stats() const override { return stats_; }
    /// Frames presented so far.
    int PresentedFrames() const { return presented_; }

private:
    glm::ivec2 size_;
    FrameStats stats_;
    BatchPlan plan_;
    glm::vec4 clearColor_{0.f, 0.f, 0.f, 1.f};
    int presented_ = 0;
};

}  // namespace rf
