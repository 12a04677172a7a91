/*
 * Connects collider components with the physics system and describes their shapes. A collider adds
 * itself to the current PhysicsSystem when enabled and is taken out when disabled or destroyed.
 * Geometry builds a shape, and Key condenses the values behind it into eight numbers. A mesh
 * collider takes its points from a loaded .mesh.json asset or, without one, from its own arrays.
 * The blocks at the end bind field names to members.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace rf {

namespace {

/// Reads the positions and indices of a mesh file; normals and texture coordinates are the
/// renderer's business and are skipped.
std::shared_ptr<CollisionMesh> LoadCollisionMesh(const std::string& file) {
    auto text = Assets::ReadFile(file);
    if (!text) throw std::runtime_error(file + ": cannot be read");
    auto parsed = json::TryParse(*text);
    if (!parsed || !parsed->is_object()) throw std::runtime_error(file + ": malformed JSON");
    auto mesh = std::make_shared<CollisionMesh>();
    // A file without positions gives an empty mesh, and then any index fails the range check
    // below.
    if (auto it = parsed->find("positions"); it != parsed->end()) {
        // Three numbers make one point, so 9 numbers are 3 points and 10 are an error.
        if (!it->is_array() || it->size() % 3 != 0)
            throw std::runtime_error(file + ": positions: expected x, y, z numbers");
        for (std::size_t i = 0; i < it->size(); i += 3) {
            for (std::size_t k = 0; k < 3; ++k)
                if (!(*it)[i + k].is_number())
                    throw std::runtime_error(file + ": positions: expected x, y, z numbers");
            mesh->positions.emplace_back((*it)[i].get<float>(), (*it)[i + 1].get<float>(),
                                         (*it)[i + 2].get<float>());
        }
    }
    if (auto it = parsed->find("indices"); it != parsed->end()) {
        if (!it->is_array()) throw std::runtime_error(file + ": indices: expected whole numbers");
        for (const Json& v : *it) {
            // The unsigned test rejects -1 as well as 1.5. The range test needs the positions read
            // first: with 3 points only 0, 1 and 2 pass.
            if (!v.is_number_unsigned() || v.get<std::size_t>() >= mesh->positions.size())
                throw std::runtime_error(file + ": indices: expected indices of positions");
            mesh->indices.push_back(v.get<int>());
        }
    }
    return mesh;
}

// The variable exists for its initializer, which registers the loader during static
// initialization.
const bool collisionMeshLoaderRegistered = [] {
    Assets::RegisterLoader<CollisionMesh>(
        ".mesh.json",
        [](const std::string& file, const std::string&) { return LoadCollisionMesh(file); });
    return true;
}();

}  // namespace

Collider::~Collider() {
    // A collider with a negative index_ has nothing to remove, and the system itself may already
    // be gone when objects are destroyed.
    if (index_ >= 0) {
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveCollider(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A set owner_ answers directly. Otherwise the search starts at the collider's own object and
    // climbs through the parents, so the nearest body wins and null means there is none.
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
    // The key holds floats, so direction is converted, and unused slots are 0 to keep equal shapes
    // equal.
    return {center.x, center.y, center.z, radius, height, float(direction), 0, 0};
}

// The asset is released because Geometry would prefer it to the new arrays. The version goes up
// because Key holds no coordinates: moving one corner of an 8-point mesh leaves both counts the
// same, and only version_ shows the change.
void MeshCollider::SetMesh(std::vector<glm::vec3> newPositions, std::vector<int> newIndices) {
    mesh.reset();
    positions = std::move(newPositions);
    indices = std::move(newIndices);
    ++version_;
}

ShapeGeometry MeshCollider::Geometry() const {
    const auto& points = mesh ? mesh->positions : positions;
    const auto& triangles = mesh ? mesh->indices : indices;
    // A hull is built from the points alone, so the indices play no part when convex is set.
    if (convex) return ConvexHullGeometry{points};
    TriangleMeshGeometry geometry;
    geometry.positions = points;
    geometry.indices.reserve(triangles.size());
    // A negative index becomes one no mesh has, so the world rejects it by name.
    for (int i : triangles) geometry.indices.push_back(i < 0 ? UINT32_MAX : uint32_t(i));
    return geometry;
}

Collider::GeometryKey MeshCollider::Key() const {
    return {float(version_),
            convex ? 1.0f : 0.0f,
            float(mesh ? mesh->positions.size() : positions.size()),
            float(mesh ? mesh->indices.size() : indices.size()),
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
    // When this is set, Geometry and Key ignore the positions and indices fields above.
    t.Field("mesh", &MeshCollider::mesh);
}

}  // namespace rf
