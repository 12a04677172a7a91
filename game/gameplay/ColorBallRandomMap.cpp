/*
 * Draws the layout of a tower from number ranges and clones the templates down the vertical axis,
 * from startPoint to the finish. Start runs the whole build in one go: GenerateMap draws the
 * numbers and carries a running height downward, and Place clones one template at the height it is
 * given. The registration at the end ties the ranges to a size check, which matters because every
 * drawn ring and pad becomes an object.
 */
#include "game/gameplay/ColorBallRandomMap.h"

#include "engine/core/Core.h"

namespace ringfall {

namespace {
// A drawn tower holds at most this many sections, rings in a section, and units between items.
constexpr float kMaxSections = 100.f;
constexpr float kMaxRingsPerSection = 100.f;
constexpr float kMaxDistance = 1000.f;

// Stops at the first range that does not fit and returns its message; an empty string means that
// all four fit. At the limits, 100 sections of 100 rings already mean 10000 rings and as many
// pads.
std::string CheckSizes(const ColorBallRandomMap& m) {
    const std::pair<const NoxaRangeProperty*, std::pair<const char*, float>> ranges[] = {
        {&m.sectionsRange, {"sectionsRange", kMaxSections}},
        {&m.blockPerSectionRange, {"blockPerSectionRange", kMaxRingsPerSection}},
        {&m.sectionItemDistanceRange, {"sectionItemDistanceRange", kMaxDistance}},
        {&m.sectionDistanceRange, {"sectionDistanceRange", kMaxDistance}},
    };
    for (const auto& [range, limit] : ranges)
        if (std::string why = range->OutsideCount(limit.first, 0.f, limit.second); !why.empty())
            return why;
    return {};
}
}  // namespace

void ColorBallRandomMap::Start() {
    GenerateMap();
}

void ColorBallRandomMap::Place(const rf::Ref<rf::GameObject>& prefab, const char* field, float y) {
    rf::GameObject* source = prefab.Get();
    if (!source) {
        // A missing template costs only its own item: the caller moves the height on regardless,
        // so the other items keep their places.
        rf::Log::Warning("[ColorBallRandomMap] No {0}: nothing placed at y {1}", field, y);
        return;
    }
    rf::Instantiate(*source, glm::vec3(0.f, y, 0.f), source->GetTransform().LocalRotation());
}

void ColorBallRandomMap::GenerateMap() {
    float y = startPoint;
    const int sections = sectionsRange.RandomInt();
    for (int section = 0; section < sections; ++section) {
        // Drawn once per section, so the items within one section are evenly spaced while sections
        // may differ.
        const float d = float(sectionItemDistanceRange.RandomInt());
        if (section == 0)
            Place(startPlatformPrefab, "startPlatformPrefab", y);
        else
            Place(switchPlatformPrefab, "switchPlatformPrefab", y);
        const int rings = blockPerSectionRange.RandomInt();
        y -= d;
        // With startPoint -5, d = 4 and two rings, the platform stands at -5, the rings at -9 and
        // -17, their pads at -13 and -21. The height ends at -25, one d below the last pad, before
        // the section gap is taken off.
        for (int i = 0; i < rings; ++i) {
            Place(blockPrefab, "blockPrefab", y);
            Place(addBallPlatformPrefab, "addBallPlatformPrefab", y - d);
            y -= 2.f * d;
        }
        y -= float(sectionDistanceRange.RandomInt());
    }
    Place(finishPrefab, "finishPrefab", y);
}

RF_COMPONENT(ColorBallRandomMap) {
    t.Field("blockPrefab", &ColorBallRandomMap::blockPrefab);
    t.Field("switchPlatformPrefab", &ColorBallRandomMap::switchPlatformPrefab);
    t.Field("startPlatformPrefab", &ColorBallRandomMap::startPlatformPrefab);
    t.Field("addBallPlatformPrefab", &ColorBallRandomMap::addBallPlatformPrefab);
    t.Field("finishPrefab", &ColorBallRandomMap::finishPrefab);
    t.Field("sectionsRange", &ColorBallRandomMap::sectionsRange);
    t.Field("blockPerSectionRange", &ColorBallRandomMap::blockPerSectionRange);
    t.Field("sectionItemDistanceRange", &ColorBallRandomMap::sectionItemDistanceRange);
    t.Field("sectionDistanceRange", &ColorBallRandomMap::sectionDistanceRange);
    t.Field("startPoint", &ColorBallRandomMap::startPoint);
    t.Check(&CheckSizes);
    t.Method("GenerateMap", &ColorBallRandomMap::GenerateMap);
}

}  // namespace ringfall
