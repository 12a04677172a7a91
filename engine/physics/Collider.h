#pragma once
// Colliders: the shapes of game objects for contacts and ray queries.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace rf {

class GameObject;
class Rigidbody;
class PhysicsSystem;
struct BodyOwner;

/// What a collision hook receives: the other collider and how the two touch. Valid during the
/// call only.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the rigid body the other collider moves with, or nullptr
    Collider* thisCollider = nullptr;  ///< the receiver's own collider of the pair
    std::span<const ContactPoint> contacts;  ///< normals point from the other towards the receiver
    glm::vec3 relativeVelocity{0.0f};  ///< the other's velocity minus the receiver's, at impact

    /// Number of contact points (0 for exits).
    int ContactCount() const { return int(contacts.size()); }
    /// Normal of the first contact point, towards the receiver (zero for exits).
    glm::vec3 Normal() const { return contacts.empty() ? glm::vec3(0.0f) : contacts[0].normal; }
};

/// Base of every collider. A collider on an object with a rigid body (on it or an ancestor)
/// moves with that body; one without is static and follows its transform, and when that
/// transform moves it pushes what it meets. Fields are read at every physics step; a disabled
/// collider, or one on an inactive object, takes part in nothing.
class Collider : public Component {
public:
    /// Touches without a response; reports trigger hooks instead of collision hooks.
    bool isTrigger = false;

    ~Collider() override;

    /// The rigid body this collider moves with (on its object or an ancestor), or nullptr.
    Rigidbody* AttachedRigidbody() const;

    /// The geometry in the collider's own frame before the object's scale.
    virtual ShapeGeometry Geometry() const = 0;
    /// Centre of the geometry in the object's local frame.
    virtual glm::vec3 Center() const { return glm::vec3(0.0f); }

    /// Joins the physics world at the next physics step.
    void OnEnable() override;
    /// Leaves the physics world at once: no further contact is delivered.
    void OnDisable() override;

protected:
    /// The numbers that define the geometry; a change of any rebuilds the shape.
    using GeometryKey = std::array<float, 8>;
    virtual GeometryKey Key() const = 0;

private:
    friend class PhysicsSystem;
    // Links from this collider's object up to the owner's object, with the local pose each had
    // when the shape was placed; a change of any moves the shape.
    struct Link {
        GameObject* object = nullptr;
        GameObject* parent = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    ShapeId shape_;
    BodyOwner* owner_ = nullptr;
    std::vector<Link> chain_;
    GeometryKey key_{};
    glm::vec3 scale_{1.0f};
    bool stale_ = false;  // the owner's scale changed: place and rebuild
    bool trigger_ = false;
    int layer_ = 0;
    int index_ = -1;  // in the system's list of colliders
    bool pending_ = false;
};

/// A box: `size` along the local axes around `center`.
class BoxCollider final : public Collider {
public:
    /// Centre in the object's local frame.
    glm::vec3 center{0.0f};
    /// Full size along the local axes.
    glm::vec3 size{1.0f};

    /// A box of half the size.
    ShapeGeometry Geometry() const override { return BoxGeometry{0.5f * size}; }
    /// The centre field.
    glm::vec3 Center() const override { return center; }

protected:
    GeometryKey Key() const override;
};

/// A sphere of `radius` around `center`; scaled by the object's largest scale.
class SphereCollider final : public Collider {
public:
    /// Centre in the object's local frame.
    glm::vec3 center{0.0f};
    /// Radius before the object's scale.
    float radius = 0.5f;

    /// A sphere of the radius.
    ShapeGeometry Geometry() const override { return SphereGeometry{radius}; }
    /// The centre field.
    glm::vec3 Center() const override { return center; }

protected:
    GeometryKey Key() const override;
};

/// A capsule of `radius` and total `height` along `direction` (0 = x, 1 = y, 2 = z).
class CapsuleCollider final : public Collider {
public:
    /// Centre in the object's local frame.
    glm::vec3 center{0.0f};
    /// Radius of the caps and the shaft.
    float radius = 0.5f;
    /// Total height, caps included.
    float height = 2.0f;
    /// Axis of the height: 0 = x, 1 = y, 2 = z.
    int direction = 1;

    /// A capsule of the radius, height and direction.
    ShapeGeometry Geometry() const override;
    /// The centre field.
    glm::vec3 Center() const override { return center; }

protected:
    GeometryKey Key() const override;
};

/// The positions and triangles of a mesh asset (".mesh.json") as a collider reads them, so that
/// many colliders share one stored shape.
struct CollisionMesh {
    std::vector<glm::vec3> positions;  ///< vertex positions in the mesh's frame
    std::vector<int> indices;          ///< three indices into positions per triangle
};

/// A mesh given as positions and triangle indices in the object's local frame, or as a mesh
/// asset: its convex hull when `convex` is on (or when it moves with a non-kinematic rigid
/// body), the triangles themselves otherwise.
class MeshCollider final : public Collider {
public:
    /// Use the convex hull of the positions.
    bool convex = false;
    /// Vertex positions in the object's local frame.
    std::vector<glm::vec3> positions;
    /// Three indices into positions per triangle.
    std::vector<int> indices;
    /// A mesh asset whose positions and indices stand in for the two fields above when set.
    std::shared_ptr<const CollisionMesh> mesh;

    /// Replaces the mesh; use this (not the fields) once the collider runs.
    void SetMesh(std::vector<glm::vec3> newPositions, std::vector<int> newIndices);

    /// The hull or the triangle mesh of the positions and indices.
    ShapeGeometry Geometry() const override;

protected:
    GeometryKey Key() const override;

private:
    uint32_t version_ = 0;
};

}  // namespace rf
