#pragma once
// A palette of unit templates and a cursor for building map scenes by hand in an authoring view.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Gizmos.h"

namespace rf {
class GameObject;
class Transform;
}  // namespace rf

namespace ringfall {

/// Puts copies of palette entries at its cursor. The game never calls it; authoring tools do.
class MapGenerateHelper final : public rf::Component, public rf::GizmoSource {
public:
    std::vector<rf::Ref<rf::GameObject>> itemPrefabs;  ///< the palette
    glm::vec3 arrowCursorSpeed{1.f};                   ///< authoring-tool state
    glm::vec3 localCursor{0.f};                 ///< local to spawnForParent when set, else world
    int selectedPrefabId = -1;                  ///< authoring-tool state
    glm::vec4 cursorColor{0.f, 0.f, 0.f, 1.f};  ///< colour of the cursor marker
    glm::vec3 cursorStep{0.f};                  ///< authoring-tool state
    rf::Ref<rf::GameObject> spawnForParent;     ///< default parent, and the cursor's frame
    std::vector<rf::Ref<rf::GameObject>> spawnHistory;  ///< authoring-tool state
    float cursorRadius = 0.25f;                         ///< radius of the cursor marker

    /// The cursor in world space.
    glm::vec3 worldCursor() const;
    /// A copy of palette entry `index` at the cursor under spawnForParent (or at the top level).
    /// Throws std::out_of_range for an index outside the palette and std::invalid_argument for
    /// an empty entry.
    rf::GameObject* SpawnUnit(int index);
    /// The same under a given parent (nullptr: the top level, at the cursor as a world point).
    rf::GameObject* SpawnUnit(int index, rf::Transform* parent);
    /// Copies a template under a parent, its own pose becoming local to the parent. Returns the
    /// copy for an object; for a component the copy of its object is made and nullptr returned.
    static rf::GameObject* InstantiatePrefab(const rf::Object* prefab, rf::Transform* parent);
    /// Empties the palette (what an authoring view does when the component is added or reset).
    void Reset();

    void OnDrawGizmos() override;

private:
    rf::GameObject* SpawnAtCursor(const rf::GameObject* prefab, rf::Transform* parent);
};

}  // namespace ringfall
