#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTraits.h"

namespace rf {

Collider::~Collider() {
    if (index_ >= 0) {
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveCollider(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (owner_) return owner_->rigidbody;
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        if (auto* rb = o->GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveCollider(*this);
}

Collider::GeometryKey BoxCollider::Key() const {
    return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

Collider::GeometryKey SphereCollider::Key() const {
    return {center.x, center.y, center.z, radius, 0, 0, 0, 0};
}

ShapeGeometry CapsuleCollider::Geometry() const {
    return CapsuleGeometry{radius, height, direction};
}

Collider::GeometryKey CapsuleCollider::Key() const {
    return {center.x, center.y, center.z, radius, height, float(direction), 0, 0};
}

void MeshCollider::SetMesh(std::vector<glm::vec3> newPositions, std::vector<int> newIndices) {
    positions = std::move(newPositions);
    indices = std::move(newIndices);
    ++version_;
}

ShapeGeometry MeshCollider::Geometry() const {
    if (convex) return ConvexHullGeometry{positions};
    TriangleMeshGeometry mesh;
    mesh.positions = positions;
    mesh.indices.reserve(indices.size());
    // A negative index becomes one no mesh has, so the world rejects it by name.
    for (int i : indices) mesh.indices.push_back(i < 0 ? UINT32_MAX : uint32_t(i));
    return mesh;
}

Collider::GeometryKey MeshCollider::Key() const {
    return {float(version_),
            convex ? 1.0f : 0.0f,
            float(positions.size()),
            float(indices.size()),
            0,
            0,
            0,
            0};
}

RF_COMPONENT(Collider) {
    t.Field("isTrigger", &Collider::isTrigger);
}

RF_COMPONENT(BoxCollider) {
    t.Base<Collider>();
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

RF_COMPONENT(SphereCollider) {
    t.Base<Collider>();
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

RF_COMPONENT(CapsuleCollider) {
    t.Base<Collider>();
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

RF_COMPONENT(MeshCollider) {
    t.Base<Collider>();
    t.Field("convex", &MeshCollider::convex);
    t.Field("positions", &MeshCollider::positions);
    t.Field("indices", &MeshCollider::indices);
}

}  // namespace rf
