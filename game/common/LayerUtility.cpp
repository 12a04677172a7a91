/*
 * Sets layers on objects and their active descendants, and names the building layer during static
 * initialization. The overload by name looks up the number and passes it to the one by number,
 * where the checks are made.
 */
#include "game/common/LayerUtility.h"

#include "engine/core/Core.h"

namespace ringfall {

namespace {
constexpr std::string_view kLayerOutOfRange =
    "[LayerUtility] Layer {0} for '{1}' is outside 0..31: nothing changes";

// Checking ActiveSelf is enough because the walk starts from an object active in the hierarchy; an
// inactive child is skipped with its whole subtree.
void SetActiveTree(rf::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children())
        if (child->ActiveSelf()) SetActiveTree(*child, layer);
}

[[maybe_unused]] const bool kBuildingLayerNamed = [] {
    rf::Layers::SetName(LayerUtility::kBuildingLayer,
                        std::string(LayerUtility::kBuildingLayerName));
    return true;
}();
}  // namespace

void LayerUtility::SetLayer(rf::Transform& transform, int layer, bool includeChildren) {
    // Tested before the range check, which would log a warning for -1.
    if (layer == -1) return;
    rf::GameObject& object = transform.GetGameObject();
    if (layer < 0 || layer > 31) {
        rf::Log::Warning(kLayerOutOfRange, layer, object.Name());
        return;
    }
    object.SetLayer(layer);
    // Objects inactive in the hierarchy are left as they are, the object itself included.
    if (includeChildren && object.ActiveInHierarchy()) SetActiveTree(object, layer);
}

void LayerUtility::SetLayer(rf::Transform& transform, std::string_view layerName,
                            bool includeChildren) {
    SetLayer(transform, rf::Layers::Index(layerName), includeChildren);
}

}  // namespace ringfall
