/*
 * Copies a quad list's runs into a draw list one at a time, then gives the result to the current
 * render system in a single call. The buffers are per thread and are cleared before use, so their
 * storage serves again on the next call.
 */
#include "engine/ui/UiRenderBridge.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"

namespace rf {

void HandToRenderer(const UiQuadList& list) {
    RenderSystem* render = RenderSystem::Current();
    if (!render || list.Runs().empty()) return;
    static thread_local UiDrawList out;
    static thread_local std::vector<UiVertex> vertices;
    static thread_local std::vector<uint32_t> indices;
    out.Clear();
    const auto& all = list.Vertices();
    const auto& allIndices = list.Indices();
    for (const UiDrawRun& run : list.Runs()) {
        // A run's indices refer to one stretch of the vertices: hand over that stretch alone.
        const auto first = allIndices.begin() + run.firstIndex;
        const auto last = first + run.indexCount;
        const uint32_t lo = *std::min_element(first, last);
        const uint32_t hi = *std::max_element(first, last);
        vertices.clear();
        for (uint32_t i = lo; i <= hi; ++i)
            vertices.push_back({all[i].position, all[i].uv, all[i].color});
        indices.clear();
        // Indices shift with the copied stretch: a run using vertices 40 to 47 copies eight of
        // them, and its index 42 becomes 2.
        for (auto it = first; it != last; ++it) indices.push_back(*it - lo);
        const UiClipRect clip{run.clip.x, run.clip.y, run.clip.width, run.clip.height,
                              run.clip.enabled};
        out.AddTriangles(vertices, indices, run.image, clip);
    }
    render->DrawInterface(out);
}

}  // namespace rf
