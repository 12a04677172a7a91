/*
 * Hands the mesh of the object's MeshFilter to the render queue, once per material slot, and
 * reports a bounding sphere for it in world space. Without a filter or a mesh, nothing is queued
 * and there are no bounds.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/MeshFilter.h"

namespace rf {

void MeshRenderer::Collect(RenderQueue& queue, const CameraView&) {
    const MeshFilter* filter = Filter();
    if (!filter || !filter->SharedMesh()) return;
    const Mesh& mesh = *filter->SharedMesh();
    const glm::mat4& model = GetTransform().LocalToWorldMatrix();
    // At least one slot, so a renderer with an empty material list still draws, using the default
    // below.
    const std::size_t slots = std::max<std::size_t>(materials.size(), 1);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const Material* material = DrawnMaterial(slot);
        if (!material) {
            // Slot 0 falls back to the default lit material; a later slot without a material adds
            // nothing.
            if (slot > 0) continue;
            material = DefaultMaterial(ShaderKind::Lit).get();
        }
        queue.AddMesh(mesh, *material, model, glm::vec4(1.f), nullptr, sortingOrder);
    }
}

bool MeshRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    const MeshFilter* filter = Filter();
    if (!filter || !filter->SharedMesh()) return false;
    const Bounds& b = filter->SharedMesh()->GetBounds();
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    center = glm::vec3(m * glm::vec4(b.center, 1.f));
    // The matrix columns' lengths are the axis scales, and the largest covers uneven scaling. A
    // unit cube has a half diagonal of 0.866, so scale (1, 2, 1) gives radius 1.732.
    const float scale = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    radius = glm::length(b.extents) * scale;
    return true;
}

RF_COMPONENT(MeshRenderer) {
    t.Base<Renderer>();
}

}  // namespace rf
