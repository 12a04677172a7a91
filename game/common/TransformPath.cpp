/*
 * Builds an object's path by walking up its parents, putting each name in front.
 */
#include "game/common/TransformPath.h"

#include "engine/core/GameObject.h"

namespace ringfall {

std::string TransformPath::GetPath(const rf::Transform& transform) {
    std::string path = transform.GetGameObject().Name();
    // Stops at the parentless ancestor, leaving its name out.
    for (rf::Transform* p = transform.Parent(); p && p->Parent(); p = p->Parent())
        path = p->GetGameObject().Name() + "/" + path;
    return path;
}

}  // namespace ringfall
