/*
 * Turns a matrix text into a cached row-major grid and makes a unit request for each of its cells.
 * ForEachMatrix is the shared walk over the grid: spawning, the template test before it and the
 * gizmo preview go through it and so keep the same size limit. With spawnOnStart set, Start first
 * takes the provider's text and then spawns; otherwise a caller runs SetMatrix or RefreshMatrix
 * before SpawnUnits. For each cell the factory runs first, then the initializers, then the event.
 */
#include "game/level/MatrixUnitSpawner.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/Core.h"
#include "game/common/RandomExtensions.h"
#include "game/level/MatrixText.h"

namespace ringfall {

namespace {
constexpr std::string_view kNoTemplate =
    "[MatrixUnitSpawner] '{0}' has cells to fill but no unitPrefab: nothing is spawned";
constexpr std::string_view kTooManyCells =
    "[MatrixUnitSpawner] '{0}' has a grid of {1} x {2} cells, more than {3}: nothing is visited";
constexpr const char* kNoTemplateInFile = "has cells to fill but no unitPrefab";
constexpr glm::vec4 kStartMarkerColor{0.f, 0.f, 0.f, 1.f};

// Looks only at values the grid covers: with 2 rows, 2 columns and five values, the fifth is
// ignored. The product is taken in 64 bits because saved counts can be large, and negative counts
// are read as 0.
bool AnyCell(const std::vector<int>& values, int rows, int columns) {
    const std::int64_t cells = std::int64_t(std::max(rows, 0)) * std::max(columns, 0);
    const auto end = values.begin() + std::min<std::int64_t>(cells, std::int64_t(values.size()));
    return std::any_of(values.begin(), end, [](int v) { return v != 0; });
}

// Without a factory of its own the spawner copies its template for every non-zero cell, of the
// saved matrix or of its provider's: with no template it could never build its part of the
// level (a map without its finish never ends), so such a file does not load.
std::string CheckTemplate(const MatrixUnitSpawner& s) {
    if (s.unitPrefab || s.GetComponent<IUnitFactory>()) return {};
    bool cells = AnyCell(s.cachedMatrixArr, s.cachedMatrixRows, s.cachedMatrixColumns);
    // The provider is asked only when the saved matrix has no non-zero cell, as one such cell
    // already settles that a template is needed.
    if (auto* provider = s.GetComponent<IMatrixProvider>(); provider && !cells) {
        int rows = 0, columns = 0;
        const std::vector<int> values =
            MatrixUnitSpawner::MatrixString2Arr(provider->GetMatrix(), rows, columns);
        cells = AnyCell(values, rows, columns);
    }
    return cells ? kNoTemplateInFile : "";
}
}  // namespace

DefaultUnitFactory& DefaultUnitFactory::Instance() {
    static DefaultUnitFactory instance;
    return instance;
}

rf::GameObject* DefaultUnitFactory::CreateUnit(MatrixUnitSpawner& spawner,
                                               rf::GameObject* unitPrefab, int value,
                                               const glm::vec3& position) {
    // The spawn loop calls the factory for empty cells too, so value 0 has to be turned away here.
    if (value == 0 || !unitPrefab) return nullptr;
    rf::GameObject& unit = rf::Instantiate(*unitPrefab, &spawner.GetTransform(), false);
    unit.GetTransform().SetPosition(position);
    unit.SetActive(true);
    unit.GetTransform().SetParent(nullptr, true);
    return &unit;
}

// The last line sets the column count: "1\n1,0" gives the three values 1, 1, 0 for a 2 x 2 grid,
// and ForEachMatrix reads the fourth cell as 0. An empty text gives a 1 x 1 grid holding 0,
// because Split returns one empty piece.
std::vector<int> MatrixUnitSpawner::MatrixString2Arr(std::string_view text, int& rows,
                                                     int& columns) {
    std::vector<int> values;
    const auto lines = MatrixText::Split(MatrixText::Trim(text), "\n");
    rows = int(lines.size());
    columns = 0;
    for (std::string_view line : lines) {
        // Each separator cuts on its own, so "1, 0" gives three cells, 1, 0 and 0, the middle one
        // from the empty piece between comma and space.
        const auto cells = MatrixText::Split(line, ", ;");
        columns = int(cells.size());
        for (std::string_view cell : cells)
            values.push_back(MatrixText::ParseInt(cell).value_or(0));
    }
    return values;
}

void MatrixUnitSpawner::SetMatrix(std::string text) {
    // Parsing has to come before the move, which leaves text without its content.
    cachedMatrixArr = MatrixString2Arr(text, cachedMatrixRows, cachedMatrixColumns);
    cachedMatrixString = std::move(text);
}

void MatrixUnitSpawner::RefreshMatrix() {
    // A provider's text replaces whatever SetMatrix stored earlier; without a provider the cached
    // matrix stays as it is.
    if (auto* provider = GetComponent<IMatrixProvider>()) SetMatrix(provider->GetMatrix());
}

void MatrixUnitSpawner::ForEachMatrix(const std::function<void(int, int, int)>& fn) const {
    const int rows = std::max(cachedMatrixRows, 0);
    const int columns = std::max(cachedMatrixColumns, 0);
    // Multiplied in 64 bits so the test itself cannot overflow. 1024 x 1024 is exactly the limit
    // and is still visited; 1024 x 1025 is refused.
    if (std::int64_t(rows) * columns > kMaxCells) {
        rf::Log::Error(kTooManyCells, Name(), rows, columns, kMaxCells);
        return;
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Lines of unequal length can leave the grid longer than the values: those cells
            // are empty.
            const std::size_t i = std::size_t(r) * std::size_t(columns) + std::size_t(c);
            fn(r, c, i < cachedMatrixArr.size() ? cachedMatrixArr[i] : 0);
        }
}

// With a start of (0, 0, 0), a row step of (0, 0, 2) and a column step of (1, 0, 0), row 3 and
// column 4 give (4, 0, 6). The random offset shifts all cells alike.
glm::vec3 MatrixUnitSpawner::GetUnitLocalPosition(int row, int column) const {
    const glm::vec3 offset = rf::Gizmos::IsPlaying() ? startPositionOffset_ : glm::vec3(0.f);
    return startLocalPosition + offset + unitRowIntervel * float(row) +
           unitColumnIntervel * float(column);
}

glm::vec3 MatrixUnitSpawner::GetUnitPosition(int row, int column) const {
    return GetTransform().TransformPoint(GetUnitLocalPosition(row, column));
}

void MatrixUnitSpawner::Awake() {
    // Listeners added before Awake are dropped here, so they have to subscribe afterwards.
    unitSpawnListener_.Clear();
    const glm::vec3 candidate =
        RandomExtensions::RandomRange(startPostionRandomOffsetMin, startPostionRandomOffsetMax);
    // A draw shorter than 0.1 keeps the offset at its former value, zero at first: (0.05, 0, 0)
    // has the squared length 0.0025, below 0.01.
    if (glm::dot(candidate, candidate) >= kMinOffsetSquared) startPositionOffset_ = candidate;
}

void MatrixUnitSpawner::Start() {
    if (!spawnOnStart) return;
    RefreshMatrix();
    SpawnUnits();
}

void MatrixUnitSpawner::SpawnUnits() {
    rf::GameObject& self = GetGameObject();
    IUnitFactory* factory = self.GetComponent<IUnitFactory>();
    if (!factory) {
        // The default factory copies the template for every non-zero cell; without one the
        // spawn would stop half-way, so it does not start.
        bool needsTemplate = false;
        // A dry pass over the grid that only finds out whether a non-zero cell exists.
        ForEachMatrix([&](int, int, int v) { needsTemplate = needsTemplate || v != 0; });
        if (needsTemplate && !unitPrefab) {
            if (!missingTemplateLogged_) rf::Log::Error(kNoTemplate, self.Name());
            // Stays set, so repeated calls log the error once. The return comes before the
            // cleanup, which leaves the spawner in place for another try after unitPrefab is set.
            missingTemplateLogged_ = true;
            return;
        }
        factory = &DefaultUnitFactory::Instance();
    }
    // Both lists run in step: the interface pointer makes the call, and the reference at the same
    // index tells whether that component still exists.
    std::vector<rf::Ref<rf::Component>> initializerRefs;
    std::vector<IUnitInitializer*> initializers;
    for (auto* init : self.GetComponents<IUnitInitializer>()) {
        initializers.push_back(init);
        initializerRefs.emplace_back(dynamic_cast<rf::Component*>(init));
    }
    // Taken once, so the whole grid follows the transform at the start of the spawn even if a
    // callback moves the spawner.
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    // Factories, initializers and listeners can destroy the spawner during the walk; the cells
    // left are then skipped.
    rf::Ref<MatrixUnitSpawner> alive(this);
    ForEachMatrix([&](int row, int column, int value) {
        if (!alive) return;
        const glm::vec3 position =
            glm::vec3(toWorld * glm::vec4(GetUnitLocalPosition(row, column), 1.f));
        rf::Ref<rf::GameObject> unit(factory->CreateUnit(*this, unitPrefab.Get(), value, position));
        // Unit and initializer are tested again on each turn, because an earlier initializer may
        // have destroyed either of them.
        for (std::size_t i = 0; i < initializers.size(); ++i)
            if (unit && initializerRefs[i] && !unit->IsDestroyQueued())
                initializers[i]->InitUnit(*this, *unit, value);
        // Comes after the initializers, so listeners receive a prepared unit.
        unitSpawnListener_.Invoke(*this, unit.Get(), value, position);
    });
    // This flag wins over autoDestroySpawner: the components go with the object, so they are not
    // removed one by one. In the other branch a factory component and any provider after the first
    // stay on the object.
    if (autoDestroyGameObject) {
        rf::Destroy(&self, kDestroyDelay);
    } else if (autoDestroySpawner) {
        for (auto& ref : initializerRefs) rf::Destroy(ref.Get());
        if (auto* provider = self.GetComponent<IMatrixProvider>())
            rf::Destroy(dynamic_cast<rf::Component*>(provider));
        rf::Destroy(this);
    }
}

// Draws in the colour set last, so callers set theirs first. Shapes other than Sphere and Cube
// draw nothing.
void MatrixUnitSpawner::DrawUnitGizmos() {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const glm::vec3 boxSize = GetTransform().Rotation() * unitDrawCubeSize;
    ForEachMatrix([&](int row, int column, int value) {
        if (value == 0) return;
        const glm::vec3 p = glm::vec3(toWorld * glm::vec4(GetUnitLocalPosition(row, column), 1.f));
        if (gizmosType == GizmosDrawer::GizmosType::Sphere)
            rf::Gizmos::DrawSphere(p, unitDrawSphereRadius);
        else if (gizmosType == GizmosDrawer::GizmosType::Cube)
            rf::Gizmos::DrawCube(p, boxSize);
    });
}

void MatrixUnitSpawner::OnDrawGizmos() {
    rf::Gizmos::SetColor(unitDrawColor);
    DrawUnitGizmos();
}

void MatrixUnitSpawner::OnDrawGizmosSelected() {
    rf::Gizmos::SetColor(unitDrawColorSelected);
    DrawUnitGizmos();
    rf::Gizmos::SetColor(kStartMarkerColor);
    // Marks startLocalPosition without the random offset, so during play it can lie apart from
    // cell (0, 0).
    rf::Gizmos::DrawSphere(GetTransform().TransformPoint(startLocalPosition), kStartMarkerRadius);
}

RF_COMPONENT(MatrixUnitSpawner) {
    t.Field("cachedMatrixArr", &MatrixUnitSpawner::cachedMatrixArr);
    t.Field("cachedMatrixRows", &MatrixUnitSpawner::cachedMatrixRows);
    t.Field("cachedMatrixColumns", &MatrixUnitSpawner::cachedMatrixColumns);
    t.Field("cachedMatrixString", &MatrixUnitSpawner::cachedMatrixString);
    t.Field("unitPrefab", &MatrixUnitSpawner::unitPrefab);
    t.Field("startLocalPosition", &MatrixUnitSpawner::startLocalPosition);
    t.Field("startPostionRandomOffsetMin", &MatrixUnitSpawner::startPostionRandomOffsetMin);
    t.Field("startPostionRandomOffsetMax", &MatrixUnitSpawner::startPostionRandomOffsetMax);
    t.Field("unitRowIntervel", &MatrixUnitSpawner::unitRowIntervel);
    t.Field("unitColumnIntervel", &MatrixUnitSpawner::unitColumnIntervel);
    t.Field("gizmosType", &MatrixUnitSpawner::gizmosType);
    t.Field("unitDrawCubeSize", &MatrixUnitSpawner::unitDrawCubeSize);
    t.Field("unitDrawSphereRadius", &MatrixUnitSpawner::unitDrawSphereRadius);
    t.Field("unitDrawColorSelected", &MatrixUnitSpawner::unitDrawColorSelected);
    t.Field("unitDrawColor", &MatrixUnitSpawner::unitDrawColor);
    t.Field("spawnOnStart", &MatrixUnitSpawner::spawnOnStart);
    t.Field("autoDestroyGameObject", &MatrixUnitSpawner::autoDestroyGameObject);
    t.Field("autoDestroySpawner", &MatrixUnitSpawner::autoDestroySpawner);
    t.Check(&CheckTemplate);
    t.Method("SetMatrix", &MatrixUnitSpawner::SetMatrix);
    t.Method("RefreshMatrix", &MatrixUnitSpawner::RefreshMatrix);
    t.Method("SpawnUnits", &MatrixUnitSpawner::SpawnUnits);
}

}  // namespace ringfall
