/*
 * Fills a grid with copies of a template, lets the initializers on the spawner's object prepare
 * each copy, then detaches the copies and schedules the spawner's own removal. Spawning and the
 * editor preview both place cells through LocalUnitPosition, so the preview follows the same
 * layout rule.
 */
#include "game/level/SquareUnitSpawner.h"

#include "engine/core/Core.h"

namespace ringfall {

namespace {
constexpr std::string_view kNoTemplate =
    "[SquareUnitSpawner] '{0}' has no unitPrefab: nothing is spawned";
constexpr const char* kNoTemplateInFile = "has cells to fill but no unitPrefab";

// A grid with cells and no template could never be built: such a file does not load.
std::string CheckTemplate(const SquareUnitSpawner& s) {
    return s.HasCells() && !s.unitPrefab ? kNoTemplateInFile : "";
}
}  // namespace

// Half the count is taken in floating point, so 5 columns shift by 2.5, not 2. With 5 columns and
// a z interval of 1.5, x runs from (0 - 2.5) * 1.5 = -3.75 to (4 - 2.5) * 1.5 = 2.25.
glm::vec3 SquareUnitSpawner::LocalUnitPosition(int i, int j) const {
    const glm::vec3& v = unitPositionIntervel;
    return {(float(j) - float(column) * 0.5f) * v.z, float(i) * v.y,
            (float(i) - float(row) * 0.5f) * v.x};
}

void SquareUnitSpawner::Start() {
    if (spawnOnStart) SpawnUnits();
}

void SquareUnitSpawner::SpawnUnits() {
    rf::GameObject& self = GetGameObject();
    // The loop below dereferences the template, so this test must come first. A grid without cells
    // passes even without a template: it spawns nothing, but the spawner's object is still
    // removed.
    if (HasCells() && !unitPrefab) {
        rf::Log::Error(kNoTemplate, self.Name());
        return;
    }
    const auto initializers = self.GetComponents<ISquareUnitInitializer>();
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    std::vector<rf::Ref<rf::GameObject>> units;
    for (int i = 0; i < row; ++i)
        for (int j = 0; j < column; ++j) {
            rf::GameObject& unit = rf::Instantiate(*unitPrefab, &GetTransform(), false);
            // The fourth component is 1 so that the matrix applies its translation to the point as
            // well.
            unit.GetTransform().SetPosition(
                glm::vec3(toWorld * glm::vec4(LocalUnitPosition(i, j), 1.f)));
            unit.SetActive(true);
            units.emplace_back(&unit);
        }
    // Runs as a second pass so that an initializer can already find every unit of the grid. Units
    // are held by checked references, and one that is gone by its turn is skipped.
    for (auto& unit : units) {
        if (!unit) continue;
        for (auto* init : initializers) init->InitUnit(*this, *unit);
        // Tested again because the initializers ran in between.
        if (unit) unit->GetTransform().SetParent(nullptr, true);
    }
    rf::Destroy(&self, kDestroyDelay);
}

void SquareUnitSpawner::DrawGrid(const glm::vec4& color) {
    rf::Gizmos::SetColor(color);
    const rf::Transform& t = GetTransform();
    for (int i = 0; i < row; ++i)
        for (int j = 0; j < column; ++j)
            rf::Gizmos::DrawSphere(t.TransformPoint(LocalUnitPosition(i, j)), unitDrawRadius);
}

// This preview is hidden during play, while the one for a selected spawner is drawn then too.
void SquareUnitSpawner::OnDrawGizmos() {
    if (!rf::Gizmos::IsPlaying()) DrawGrid(unitDrawColor);
}

void SquareUnitSpawner::OnDrawGizmosSelected() {
    DrawGrid(unitDrawColorSelected);
}

RF_COMPONENT(SquareUnitSpawner) {
    t.Field("unitPrefab", &SquareUnitSpawner::unitPrefab);
    t.Field("row", &SquareUnitSpawner::row, 0, SquareUnitSpawner::kMaxSide);
    t.Field("column", &SquareUnitSpawner::column, 0, SquareUnitSpawner::kMaxSide);
    t.Field("unitPositionIntervel", &SquareUnitSpawner::unitPositionIntervel);
    t.Field("unitDrawRadius", &SquareUnitSpawner::unitDrawRadius);
    t.Field("unitDrawColorSelected", &SquareUnitSpawner::unitDrawColorSelected);
    t.Field("unitDrawColor", &SquareUnitSpawner::unitDrawColor);
    t.Field("spawnOnStart", &SquareUnitSpawner::spawnOnStart);
    t.Check(&CheckTemplate);
    t.Method("SpawnUnits", &SquareUnitSpawner::SpawnUnits);
}

}  // namespace ringfall
