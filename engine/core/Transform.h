#pragma once
// Position, rotation and scale of a game object in its parent's frame.
//
// Frame conventions: left-handed, Y up, X right, Z forward. Euler angles are degrees, applied
// Z first, then X, then Y (so rotation = Ry * Rx * Rz), and read back in [0, 360).

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>

#include "engine/core/Component.h"

namespace rf {

/// Space of a relative move or turn.
enum class Space { Self, World };

/// Quaternion of Euler angles in degrees (Z, then X, then Y).
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees in [0, 360) of a quaternion (Z, then X, then Y).
glm::vec3 QuatToEuler(const glm::quat& q);

/// The transform every game object owns; parent and children follow the object tree.
class Transform final : public Component {
public:
    /// Position relative to the parent.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    /// Rotation relative to the parent.
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    /// Scale relative to the parent.
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    /// Local rotation as Euler degrees.
    glm::vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    /// World position.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    /// World rotation.
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    /// World rotation as Euler degrees.
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    /// Approximate world scale (product of the scales up the tree).
    glm::vec3 LossyScale() const;

    /// Matrix from local space to world space.
    const glm::mat4& LocalToWorldMatrix() const;
    /// Matrix from world space to local space.
    glm::mat4 WorldToLocalMatrix() const;
    /// A local point in world space.
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    /// A world point in local space.
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    /// A local direction in world space (rotation only).
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    /// A world direction in local space (rotation only).
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    /// A local vector in world space (rotation and scale).
    glm::vec3 TransformVector(const glm::vec3& v) const;

    /// World up (+Y), forward (+Z) and right (+X) of this transform.
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }

    /// Moves by a vector in the given space.
    void Translate(const glm::vec3& v, Space space = Space::Self);
    /// Turns by Euler degrees in the given space.
    void Rotate(const glm::vec3& degrees, Space space = Space::Self);
    /// Turns about an axis by degrees in the given space.
    void RotateAround(const glm::vec3& axis, float degrees, Space space = Space::Self);
    /// Turns so that forward points at a world point.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    /// The parent transform, or nullptr at the root.
    Transform* Parent() const;
    /// Reparents; with worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Number of direct children.
    int ChildCount() const;
    /// A direct child by index (nullptr when out of range).
    Transform* GetChild(int index) const;
    /// The first direct child with the name, or nullptr.
    Transform* Find(std::string_view name) const;
    /// The topmost ancestor (itself at the root).
    Transform& Root();
    /// Position among the siblings.
    int SiblingIndex() const;
    /// True when this transform lies under the other (or is it).
    bool IsChildOf(const Transform& other) const;

    /// Marks the cached world matrices of this subtree stale. Stops at a transform already
    /// stale: its subtree is stale too (a matrix is only rebuilt after its parent's).
    void MarkDirty();
    /// Marks the whole subtree stale, stale parts too: for a subtree that moved in the tree.
    void MarkTreeDirty();

private:
    friend class SceneLoader;  // copies a rotation bit for bit
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable glm::mat4 world_{1.f};
    mutable bool dirty_ = true;
};

}  // namespace rf
