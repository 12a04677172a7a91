#pragma once
// An object's place in the object tree as a path text.

#include <string>

#include "engine/core/Transform.h"

namespace ringfall {

/// Paths of objects in the tree.
class TransformPath {
public:
    /// The names from below the topmost ancestor down to the object, joined by "/": C under B
    /// under A under the root R gives "A/B/C"; R itself and its direct children give their own
    /// names.
    static std::string GetPath(const rf::Transform& transform);
};

}  // namespace ringfall
