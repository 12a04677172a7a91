/*
 * Paints a spawned unit from the lists that its cell value indexes. InitUnit checks the unit for a
 * ring and for a switch platform separately, so each part is painted only where its component is
 * found. Pick chooses the list entry and ParsePattern turns a ring's text into colours.
 */
#include "game/level/CoursePaint.h"

#include "engine/core/Core.h"
#include "game/gameplay/ColorBlock.h"
#include "game/gameplay/ColorCourseItems.h"
#include "game/level/MatrixText.h"

namespace ringfall {

namespace {
// Entry v - 1 of a list, wrapping; nullptr for an empty list or a value below 1.
template <class T>
const T* Pick(const std::vector<T>& list, int value) {
    if (list.empty() || value < 1) return nullptr;
    // With three entries, value 4 gives 3 % 3 = 0, the first entry again.
    return &list[std::size_t(value - 1) % list.size()];
}
}  // namespace

std::vector<int> CoursePaint::ParsePattern(const std::string& pattern) {
    std::vector<int> colors;
    // Blank cells are dropped, not read as neutral: "0, ,2" gives two colours, and 2 lands on the
    // second segment.
    for (std::string_view cell : MatrixText::Split(pattern, ", ;"))
        if (!MatrixText::Trim(cell).empty())
            colors.push_back(MatrixText::ParseInt(cell).value_or(ColorBlockGround::kNeutral));
    return colors;
}

void CoursePaint::InitUnit(MatrixUnitSpawner&, rf::GameObject& unit, int value) {
    if (auto* ring = unit.GetComponent<ColorBlockGroup>()) {
        if (overrideSpin) ring->rotatorEulerSpeedZ = spinSpeed;
        if (const std::string* pattern = Pick(segmentPatterns, value)) {
            const std::vector<int> colors = ParsePattern(*pattern);
            const auto segments = unit.GetComponentsInChildren<ColorBlockGround>(true);
            // Stops at the shorter list, so surplus colours are ignored.
            for (std::size_t i = 0; i < segments.size() && i < colors.size(); ++i)
                segments[i]->skinId = colors[i];
        }
    }
    if (auto* platform = unit.GetComponent<ColorSwitchGround>()) {
        if (const int* color = Pick(switchColors, value); color && *color >= 0) {
            platform->skinId = *color;
            platform->randomSkinId = false;
        }
    }
}

RF_COMPONENT(CoursePaint) {
    t.Field("segmentPatterns", &CoursePaint::segmentPatterns);
    t.Field("switchColors", &CoursePaint::switchColors);
    t.Field("overrideSpin", &CoursePaint::overrideSpin);
    t.Field("spinSpeed", &CoursePaint::spinSpeed);
}

}  // namespace ringfall
