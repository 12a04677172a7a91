#pragma once
// A rectangular block of copies of one unit template, laid out on a grid around the spawner.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Gizmos.h"

namespace rf {
class GameObject;
}

namespace ringfall {

class SquareUnitSpawner;

/// Prepares each unit of a square spawn once the whole grid exists.
class ISquareUnitInitializer {
public:
    virtual ~ISquareUnitInitializer() = default;
    /// Called once per unit while it is still a child of the spawner.
    virtual void InitUnit(SquareUnitSpawner& spawner, rf::GameObject& unit) = 0;
};

/// Makes row x column copies of unitPrefab. The grid point of row i and column j in the
/// spawner's space is ((j - column/2) * V.z, i * V.y, (i - row/2) * V.x) with V the interval:
/// the column direction takes the interval's z and the row direction its x.
class SquareUnitSpawner final : public rf::Component, public rf::GizmoSource {
public:
    /// Seconds between a spawn and the removal of the spawner's object.
    static constexpr float kDestroyDelay = 1.0f;

    rf::Ref<rf::GameObject> unitPrefab;  ///< copied for every grid position
    /// The most rows, and the most columns, a scene may give the grid (a million cells).
    static constexpr int kMaxSide = 1000;
    int row = 5;     ///< rows (index i)
    int column = 5;  ///< columns (index j)
    // "Intervel" is spelt so because the scene files rely on it.
    glm::vec3 unitPositionIntervel{1.5f, 0.f, 1.5f};      ///< spacing (see the position rule)
    float unitDrawRadius = 0.5f;                          ///< preview sphere radius
    glm::vec4 unitDrawColorSelected{1.f, 0.f, 0.f, 1.f};  ///< preview colour when selected
    glm::vec4 unitDrawColor{0.5f, 0.5f, 0.5f, 1.f};       ///< preview colour otherwise
    bool spawnOnStart = false;                            ///< spawn on the first frame

    /// True when the grid has a cell (rows and columns both above 0).
    bool HasCells() const { return row > 0 && column > 0; }
    /// The grid point of a cell in the spawner's local space.
    glm::vec3 LocalUnitPosition(int i, int j) const;
    /// Builds the whole grid, initialises and detaches the units, and removes the spawner's
    /// object a second later.
    void SpawnUnits();

    void Start() override;
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;

private:
    void DrawGrid(const glm::vec4& color);
};

}  // namespace ringfall
