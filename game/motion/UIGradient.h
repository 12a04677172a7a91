#pragma once
// A vertical two-colour gradient over the interface graphic on the same object.

#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

namespace ringfall {

/// Recolours every vertex of the graphic's mesh at each rebuild, from bottomColor at the lowest
/// vertex to topColor at the highest, by the vertex's local height; the graphic's own vertex
/// colours (its tint and alpha included) are replaced. Writing the colours asks for no rebuild:
/// they show at the graphic's next one.
class UIGradient final : public rf::UiMeshModifier {
public:
    rf::Color32 topColor{255, 255, 255, 255};  ///< colour of the highest vertex
    rf::Color32 bottomColor{0, 0, 0, 255};     ///< colour of the lowest vertex

    /// Rewrites the vertex colours in place (nothing while inactive or disabled).
    void ModifyMesh(rf::UiMesh& mesh) override;
};

}  // namespace ringfall
