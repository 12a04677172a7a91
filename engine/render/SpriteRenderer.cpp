/*
 * Draws a sprite as a quad stretched to its world size: Collect queues it with texture, tint and
 * sorting order, and WorldBounds gives culling a sphere from the same size and transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/MeshBuilder.h"

namespace rf {

glm::vec2 SpriteRenderer::WorldSize() const {
    // Both sides must be positive to count as set: 2 by 0 falls through to the image, where 200 by
    // 100 pixels at 100 per unit give 2 by 1.
    if (size.x > 0.f && size.y > 0.f) return size;
    if (sprite && sprite->GetImage().Valid() && pixelsPerUnit > 0.f) {
        return glm::vec2(float(sprite->Width()), float(sprite->Height())) / pixelsPerUnit;
    }
    return glm::vec2(1.f);
}

void SpriteRenderer::Collect(RenderQueue& queue, const CameraView&) {
    static const std::shared_ptr<const Mesh> quad = BuiltinMesh("quad");
    const glm::vec2 s = WorldSize();
    const glm::mat4 model =
        glm::scale(GetTransform().LocalToWorldMatrix(), glm::vec3(s.x, s.y, 1.f));
    const Material* material = DrawnMaterial(0);
    if (!material) material = DefaultMaterial(ShaderKind::Sprite).get();
    queue.AddMesh(*quad, *material, model, color, sprite.get(), sortingOrder);
}

bool SpriteRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    const glm::vec2 s = WorldSize();
    center = glm::vec3(m[3]);
    // Half the diagonal, with the object's scale read from the matrix's column lengths: 3 by 4 at
    // scale 1 gives 2.5.
    radius = 0.5f * glm::length(glm::vec2(glm::length(glm::vec3(m[0])) * s.x,
                                          glm::length(glm::vec3(m[1])) * s.y));
    return true;
}

RF_COMPONENT(SpriteRenderer) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size);
    t.Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

}  // namespace rf
