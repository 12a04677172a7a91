/*
 * Each setter reads the whole position, replaces the component at its axis index (0 is x, 1 is y,
 * 2 is z) and writes it back. The same transform is returned, so calls can be chained.
 */
#include "game/common/TransformExtensions.h"

namespace ringfall {

namespace {
// The other two coordinates are kept in world space, so under a rotated parent several local
// coordinates may change.
rf::Transform& SetWorld(rf::Transform& t, int axis, float v) {
    glm::vec3 p = t.Position();
    p[axis] = v;
    t.SetPosition(p);
    return t;
}
rf::Transform& SetLocal(rf::Transform& t, int axis, float v) {
    glm::vec3 p = t.LocalPosition();
    p[axis] = v;
    t.SetLocalPosition(p);
    return t;
}
}  // namespace

rf::Transform& TransformExtensions::SetPositionX(rf::Transform& t, float x) {
    return SetWorld(t, 0, x);
}
rf::Transform& TransformExtensions::SetPositionY(rf::Transform& t, float y) {
    return SetWorld(t, 1, y);
}
rf::Transform& TransformExtensions::SetPositionZ(rf::Transform& t, float z) {
    return SetWorld(t, 2, z);
}
rf::Transform& TransformExtensions::SetLocalPositionX(rf::Transform& t, float x) {
    return SetLocal(t, 0, x);
}
rf::Transform& TransformExtensions::SetLocalPositionY(rf::Transform& t, float y) {
    return SetLocal(t, 1, y);
}
rf::Transform& TransformExtensions::SetLocalPositionZ(rf::Transform& t, float z) {
    return SetLocal(t, 2, z);
}

}  // namespace ringfall
