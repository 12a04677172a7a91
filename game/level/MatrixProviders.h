#pragma once
// Matrix texts for the matrix unit spawner on the same object: typed in directly, or built from
// column heights; and the previewer marker of authoring tools.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/level/MatrixUnitSpawner.h"

namespace ringfall {

/// A matrix text typed in as it is.
class MatrixUnitSpawnerRaw final : public rf::Component, public IMatrixProvider {
public:
    std::string rawMatrix;  ///< the matrix text

    /// rawMatrix unchanged.
    std::string GetMatrix() override { return rawMatrix; }
    /// Makes the object's spawner take the text of the object's first provider.
    void UpdateUnitSpawner();
};

/// A matrix of stacks: one height per column, a column of height h filled in rows 0 to h - 1.
class MatrixUnitSpawnerIntStack final : public rf::Component, public IMatrixProvider {
public:
    /// The tallest stack a heights text may ask for; taller ones are cut to it.
    static constexpr int kMaxStackHeight = 4096;

    std::string intStack;  ///< heights separated by ';', ',', a space or a line feed

    /// The matrix of the heights text: rows of "1" and "0" cells, each ending in a line feed;
    /// the empty text when no height is above 0.
    static std::string IntStack2Matrix(std::string_view heights);

    std::string GetMatrix() override { return IntStack2Matrix(intStack); }
    /// Makes the object's spawner take the text of the object's first provider.
    void UpdateUnitSpawner();
};

/// A marker for authoring tools; in the game it removes itself on creation.
class MatrixUnitSpawnerPreviewer final : public rf::Component {
public:
    void Awake() override;
};

}  // namespace ringfall
