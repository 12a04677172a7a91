/*
 * Copies palette templates to a cursor and draws a marker there. Both SpawnUnit overloads end in
 * SpawnAtCursor, which has InstantiatePrefab make the copy and then moves it. The cursor has no
 * frame of its own: it is read relative to whichever parent is in use.
 */
#include "game/level/MapGenerateHelper.h"

#include <stdexcept>

#include "engine/core/Core.h"

namespace ringfall {

// Follows spawnForParent only, so the marker does not show where a copy lands when SpawnUnit is
// given a different parent.
glm::vec3 MapGenerateHelper::worldCursor() const {
    if (rf::GameObject* parent = spawnForParent.Get())
        return parent->GetTransform().TransformPoint(localCursor);
    return localCursor;
}

rf::GameObject* MapGenerateHelper::SpawnUnit(int index) {
    rf::GameObject* parent = spawnForParent.Get();
    return SpawnUnit(index, parent ? &parent->GetTransform() : nullptr);
}

rf::GameObject* MapGenerateHelper::SpawnUnit(int index, rf::Transform* parent) {
    // An empty palette rejects every index, and the message then reads "outside 0..-1".
    if (index < 0 || std::size_t(index) >= itemPrefabs.size())
        throw std::out_of_range("palette index " + std::to_string(index) + " outside 0.." +
                                std::to_string(int(itemPrefabs.size()) - 1));
    return SpawnAtCursor(itemPrefabs[std::size_t(index)].Get(), parent);
}

rf::GameObject* MapGenerateHelper::SpawnAtCursor(const rf::GameObject* prefab,
                                                 rf::Transform* parent) {
    rf::GameObject* copy = InstantiatePrefab(prefab, parent);
    if (!copy) return nullptr;
    // Only the position is replaced; the copy keeps the rotation and scale it was instantiated
    // with.
    if (parent)
        copy->GetTransform().SetLocalPosition(localCursor);
    else
        copy->GetTransform().SetPosition(localCursor);
    return copy;
}

rf::GameObject* MapGenerateHelper::InstantiatePrefab(const rf::Object* prefab,
                                                     rf::Transform* parent) {
    // Checked first because dynamic_cast turns a null pointer into null: an empty entry would
    // otherwise end in a quiet nullptr.
    if (!prefab) throw std::invalid_argument("the palette entry is empty: nothing to copy");
    if (auto* object = dynamic_cast<const rf::GameObject*>(prefab))
        return &rf::Instantiate(*object, parent, false);
    if (auto* component = dynamic_cast<const rf::Component*>(prefab))
        rf::Instantiate(component->GetGameObject(), parent, false);
    return nullptr;
}

void MapGenerateHelper::Reset() {
    // The cursor, the selected id and the spawn history keep their values.
    itemPrefabs.clear();
}

void MapGenerateHelper::OnDrawGizmos() {
    rf::Gizmos::SetColor(cursorColor);
    rf::Gizmos::DrawSphere(worldCursor(), cursorRadius);
}

RF_COMPONENT(MapGenerateHelper) {
    t.Field("itemPrefabs", &MapGenerateHelper::itemPrefabs);
    t.Field("arrowCursorSpeed", &MapGenerateHelper::arrowCursorSpeed);
    t.Field("localCursor", &MapGenerateHelper::localCursor);
    t.Field("selectedPrefabId", &MapGenerateHelper::selectedPrefabId);
    t.Field("cursorColor", &MapGenerateHelper::cursorColor);
    t.Field("cursorStep", &MapGenerateHelper::cursorStep);
    t.Field("spawnForParent", &MapGenerateHelper::spawnForParent);
    t.Field("spawnHistory", &MapGenerateHelper::spawnHistory);
    t.Field("cursorRadius", &MapGenerateHelper::cursorRadius);
    t.Method("Reset", &MapGenerateHelper::Reset);
}

}  // namespace ringfall
