#pragma once
// Shortcuts that replace one coordinate of a transform's position.

#include "engine/core/Transform.h"

namespace ringfall {

/// Replace one coordinate of a transform's position, keeping the other two.
namespace TransformExtensions {
rf::Transform& SetPositionX(rf::Transform& t, float x);
rf::Transform& SetPositionY(rf::Transform& t, float y);
rf::Transform& SetPositionZ(rf::Transform& t, float z);
rf::Transform& SetLocalPositionX(rf::Transform& t, float x);
rf::Transform& SetLocalPositionY(rf::Transform& t, float y);
rf::Transform& SetLocalPositionZ(rf::Transform& t, float z);
}  // namespace TransformExtensions

}  // namespace ringfall
