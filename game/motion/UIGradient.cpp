/*
 * Finds the vertical extent of a graphic's mesh in one pass, then colours each vertex by its
 * relative height in a second pass.
 */
#include "game/motion/UIGradient.h"

#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/UiFields.h"

namespace ringfall {

RF_COMPONENT(UIGradient) {
    t.Field("topColor", &UIGradient::topColor);
    t.Field("bottomColor", &UIGradient::bottomColor);
}

void UIGradient::ModifyMesh(rf::UiMesh& mesh) {
    // An empty mesh must leave here, because front() needs at least one vertex.
    if (!IsActiveAndEnabled() || mesh.vertices.empty()) return;
    float minY = mesh.vertices.front().position.y;
    float maxY = minY;
    for (const rf::UiMeshVertex& v : mesh.vertices) {
        if (v.position.y > maxY) {
            maxY = v.position.y;
        } else if (v.position.y < minY) {
            minY = v.position.y;
        }
    }
    const float height = maxY - minY;
    // A mesh of no height has no gradient to show: every vertex takes the bottom colour.
    if (!(height > 0.0f)) {
        for (rf::UiMeshVertex& v : mesh.vertices) v.color = bottomColor;
        return;
    }
    // With heights from -10 to 30, a vertex at 0 gives 10 / 40 = 0.25, a quarter of the way from
    // bottom to top colour.
    for (rf::UiMeshVertex& v : mesh.vertices)
        v.color = rf::Lerp(bottomColor, topColor, (v.position.y - minY) / height);
}

}  // namespace ringfall
