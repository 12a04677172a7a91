#pragma once
// Puts an object, and optionally the active objects below it, on an engine layer.

#include <string_view>

namespace rf {
class Transform;
}

namespace ringfall {

/// Layer changes by number or by name.
class LayerUtility {
public:
    /// The layer of the course's see-through obstacles, named at start.
    static constexpr int kBuildingLayer = 8;
    static constexpr std::string_view kBuildingLayerName = "Building";

    /// Sets the layer of the object, and with includeChildren of every active object below it.
    /// -1 changes nothing; any other number outside 0..31 changes nothing and logs a warning.
    static void SetLayer(rf::Transform& transform, int layer, bool includeChildren);
    /// The same with a layer name; a name the engine does not know changes nothing.
    static void SetLayer(rf::Transform& transform, std::string_view layerName,
                         bool includeChildren);
};

}  // namespace ringfall
