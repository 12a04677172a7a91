/*
 * Stands in for a drawing device by planning batches and adding up their counts. BeginFrame resets
 * the totals, each DrawView and DrawUi adds to them, and Capture returns an image filled with the
 * clear colour.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace rf {

void NullRenderDevice::BeginFrame() {
    stats_ = {};
    clearColor_ = {0.f, 0.f, 0.f, 1.f};
}

void NullRenderDevice::DrawView(const CameraView& camera, const RenderEnvironment& environment,
                                const RenderQueue& queue) {
    // The plan is a member that each view overwrites, so its counts must be added before the next
    // view.
    PlanBatches(queue, camera, environment, plan_);
    stats_.cameras++;
    stats_.drawCalls += plan_.DrawCalls();
    stats_.instances += int(plan_.instances.size());
    stats_.triangles += plan_.Triangles();
    // The last view that clears decides the colour; other clear modes leave it as it was.
    if (camera.clear == ClearMode::SolidColor) clearColor_ = camera.background;
    if (camera.clear == ClearMode::Sky) {
        clearColor_ = environment.sky ? environment.sky->MainColor() : camera.background;
    }
}

void NullRenderDevice::DrawUi(const UiDrawList& list) {
    stats_.drawCalls += int(list.Commands().size());
    stats_.triangles += std::int64_t(list.Indices().size() / 3);
}

bool NullRenderDevice::Capture(CapturedFrame& out) {
    if (size_.x <= 0 || size_.y <= 0) return false;
    out.width = size_.x;
    out.height = size_.y;
    out.rgb.resize(std::size_t(size_.x) * size_.y * 3);
    std::uint8_t rgb[3];
    for (int c = 0; c < 3; ++c) {
        // Clamping keeps the value within a byte; 0.5 becomes 127.5 and rounds to 128. Alpha is
        // left out.
        rgb[c] = std::uint8_t(std::lround(std::clamp(clearColor_[c], 0.f, 1.f) * 255.f));
    }
    for (std::size_t i = 0; i < out.rgb.size(); i += 3) {
        out.rgb[i] = rgb[0];
        out.rgb[i + 1] = rgb[1];
        out.rgb[i + 2] = rgb[2];
    }
    return true;
}

}  // namespace rf
