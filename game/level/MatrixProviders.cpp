/*
 * Holds matrix sources that sit beside a spawner, and asks that spawner to refresh. Both
 * UpdateUnitSpawner methods go through RefreshSpawnerOf, which does nothing when the object has no
 * spawner. IntStack2Matrix converts column heights into a text grid of 0 and 1.
 */
#include "game/level/MatrixProviders.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "game/level/MatrixText.h"
#include "game/level/MatrixUnitSpawner.h"

namespace ringfall {

namespace {
constexpr std::string_view kStackTooHigh =
    "[MatrixUnitSpawnerIntStack] A stack of {0} is cut to {1}";
constexpr std::string_view kTooManyStackCells =
    "[MatrixUnitSpawnerIntStack] {0} stacks of up to {1} make more than {2} cells: no matrix";

void RefreshSpawnerOf(rf::Component& provider) {
    if (auto* spawner = provider.GetComponent<MatrixUnitSpawner>()) spawner->RefreshMatrix();
}
}  // namespace

void MatrixUnitSpawnerRaw::UpdateUnitSpawner() {
    RefreshSpawnerOf(*this);
}

void MatrixUnitSpawnerIntStack::UpdateUnitSpawner() {
    RefreshSpawnerOf(*this);
}

std::string MatrixUnitSpawnerIntStack::IntStack2Matrix(std::string_view heights) {
    std::vector<int> columns;
    // An unreadable piece becomes height 0 and is not dropped, so the columns after it keep their
    // place.
    for (std::string_view piece : MatrixText::Split(heights, "; ,\n"))
        columns.push_back(MatrixText::ParseInt(piece).value_or(0));
    // Starting at 0 makes negative heights act as empty columns; if no height is positive, the
    // result is empty text.
    int top = 0;
    // Taken by reference so that the cut height is also the one the grid below is built from.
    for (int& h : columns) {
        if (h > kMaxStackHeight) {
            rf::Log::Warning(kStackTooHigh, h, kMaxStackHeight);
            h = kMaxStackHeight;
        }
        top = std::max(top, h);
    }
    // A heights text from a scene file could otherwise ask for a grid of gigabytes.
    if (std::int64_t(top) * std::int64_t(columns.size()) > MatrixUnitSpawner::kMaxCells) {
        rf::Log::Error(kTooManyStackCells, columns.size(), top, MatrixUnitSpawner::kMaxCells);
        return {};
    }
    std::string text;
    // Row 0 is the base of the stacks and is written first: "2,0,1" gives "1,0,1" and then
    // "1,0,0".
    for (int row = 0; row < top; ++row) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            text += row < columns[k] ? '1' : '0';
            text += k + 1 < columns.size() ? ',' : '\n';
        }
    }
    return text;
}

void MatrixUnitSpawnerPreviewer::Awake() {
    rf::Destroy(this);
}

RF_COMPONENT(MatrixUnitSpawnerRaw) {
    t.Field("rawMatrix", &MatrixUnitSpawnerRaw::rawMatrix);
    t.Method("UpdateUnitSpawner", &MatrixUnitSpawnerRaw::UpdateUnitSpawner);
}

RF_COMPONENT(MatrixUnitSpawnerIntStack) {
    t.Field("intStack", &MatrixUnitSpawnerIntStack::intStack);
    t.Method("UpdateUnitSpawner", &MatrixUnitSpawnerIntStack::UpdateUnitSpawner);
}

RF_COMPONENT(MatrixUnitSpawnerPreviewer) {}

}  // namespace ringfall
