#pragma once
// Fills a map with units laid out by a small text matrix of integers: one grid position per
// cell, stepped from a start position by a row step and a column step in the spawner's space.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Gizmos.h"
#include "game/level/GizmosDrawer.h"

namespace rf {
class GameObject;
}

namespace ringfall {

class MatrixUnitSpawner;

/// Hands the spawner its matrix text.
class IMatrixProvider {
public:
    virtual ~IMatrixProvider() = default;
    /// The matrix text: lines by line feeds, cells by ',', ';' or a space.
    virtual std::string GetMatrix() = 0;
};

/// Makes the unit of one cell.
class IUnitFactory {
public:
    virtual ~IUnitFactory() = default;
    /// The unit made for a cell value at a world position, or nullptr for none.
    virtual rf::GameObject* CreateUnit(MatrixUnitSpawner& spawner, rf::GameObject* unitPrefab,
                                       int value, const glm::vec3& position) = 0;
};

/// Prepares each unit after it was made.
class IUnitInitializer {
public:
    virtual ~IUnitInitializer() = default;
    /// Called once per made unit, with its cell value.
    virtual void InitUnit(MatrixUnitSpawner& spawner, rf::GameObject& unit, int value) = 0;
};

/// The factory used when the spawner's object holds none: value 0 makes nothing, any other
/// value a copy of the template, detached to the top level of the scene.
class DefaultUnitFactory final : public IUnitFactory {
public:
    /// The one shared instance.
    static DefaultUnitFactory& Instance();
    rf::GameObject* CreateUnit(MatrixUnitSpawner& spawner, rf::GameObject* unitPrefab, int value,
                               const glm::vec3& position) override;
};

/// Raised once per cell: spawner, unit (nullptr when none was made), value, world position.
using UnitSpawnEvent = rf::Event<MatrixUnitSpawner&, rf::GameObject*, int, glm::vec3>;

/// The matrix unit spawner. Its parsed matrix is saved with it (cachedMatrix*); a provider on the
/// same object or SetMatrix replaces it.
class MatrixUnitSpawner final : public rf::Component, public rf::GizmoSource {
public:
    /// Seconds between a spawn and the removal of the spawner's object.
    static constexpr float kDestroyDelay = 1.0f;
    /// Squared length below which the drawn random start offset is dropped.
    static constexpr float kMinOffsetSquared = 0.01f;
    /// Largest grid visited; a saved grid beyond it is refused with an error.
    static constexpr std::int64_t kMaxCells = 1 << 20;
    /// Radius of the start marker drawn for a selected spawner.
    static constexpr float kStartMarkerRadius = 0.25f;

    std::vector<int> cachedMatrixArr;    ///< cell values, row-major
    int cachedMatrixRows = 0;            ///< number of rows
    int cachedMatrixColumns = 0;         ///< number of columns
    std::string cachedMatrixString;      ///< the text last given to SetMatrix, unchanged
    rf::Ref<rf::GameObject> unitPrefab;  ///< the template of every unit
    glm::vec3 startLocalPosition{0.f};   ///< local position of cell (0, 0)
    // "Postion" and "Intervel" are spelt so because the scene files rely on them.
    glm::vec3 startPostionRandomOffsetMin{0.f};  ///< lower corner of the random start offset
    glm::vec3 startPostionRandomOffsetMax{0.f};  ///< upper corner of the random start offset
    glm::vec3 unitRowIntervel{0.f};              ///< local step from one row to the next
    glm::vec3 unitColumnIntervel{0.f};           ///< local step from one column to the next
    GizmosDrawer::GizmosType gizmosType = GizmosDrawer::GizmosType::Sphere;  ///< preview shape
    glm::vec3 unitDrawCubeSize{1.f};                                         ///< preview box size
    float unitDrawSphereRadius = 0.5f;                       ///< preview sphere radius
    glm::vec4 unitDrawColorSelected{0.5f, 0.5f, 0.5f, 1.f};  ///< preview colour when selected
    glm::vec4 unitDrawColor{1.f, 0.f, 0.f, 1.f};             ///< preview colour otherwise
    bool spawnOnStart = false;          ///< refresh from the provider and spawn on the first frame
    bool autoDestroyGameObject = true;  ///< remove the spawner's object a second after a spawn
    bool autoDestroySpawner = true;     ///< else remove spawner, initializers and provider at once

    /// Parses a matrix text: the values in reading order and the row and column counts.
    static std::vector<int> MatrixString2Arr(std::string_view text, int& rows, int& columns);

    /// The per-cell event of spawns.
    UnitSpawnEvent& UnitSpawnListener() { return unitSpawnListener_; }
    /// Parses the text and keeps values, counts and text in the cached fields.
    void SetMatrix(std::string text);
    /// SetMatrix with the text of the object's first matrix provider; nothing without one.
    void RefreshMatrix();
    /// Calls fn(row, column, value) for every cell, row by row; cells past the stored values
    /// read 0.
    void ForEachMatrix(const std::function<void(int, int, int)>& fn) const;
    /// Makes the unit of every cell, then cleans up as the destroy flags say.
    void SpawnUnits();
    /// World position of a cell with the spawner's current transform.
    glm::vec3 GetUnitPosition(int row, int column) const;
    /// Local position of a cell (the random start offset only while the game runs).
    glm::vec3 GetUnitLocalPosition(int row, int column) const;
    /// The random start offset drawn on creation.
    const glm::vec3& StartPositionOffset() const { return startPositionOffset_; }

    void Awake() override;
    void Start() override;
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;

private:
    void DrawUnitGizmos();
    UnitSpawnEvent unitSpawnListener_;
    glm::vec3 startPositionOffset_{0.f};
    bool missingTemplateLogged_ = false;
};

}  // namespace ringfall
