#pragma once
// A whole tower built at random from templates: a start platform, sections of rings with an
// add-ball pad under each, a switch platform opening every later section, and the finish.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/NoxaRangeProperty.h"

namespace rf {
class GameObject;
}

namespace ringfall {

/// Builds the tower once, on its first frame, downward along the vertical axis from startPoint.
class ColorBallRandomMap final : public rf::Component {
public:
    rf::Ref<rf::GameObject> blockPrefab;            ///< the ring
    rf::Ref<rf::GameObject> switchPlatformPrefab;   ///< opens every section but the first
    rf::Ref<rf::GameObject> startPlatformPrefab;    ///< opens the first section
    rf::Ref<rf::GameObject> addBallPlatformPrefab;  ///< placed under every ring
    rf::Ref<rf::GameObject> finishPrefab;           ///< the finish, tagged "Finish"
    NoxaRangeProperty sectionsRange;                ///< number of sections
    NoxaRangeProperty blockPerSectionRange;         ///< rings in a section
    NoxaRangeProperty sectionItemDistanceRange;     ///< vertical distance between a section's items
    NoxaRangeProperty sectionDistanceRange;         ///< extra gap after a section
    float startPoint = -5.f;                        ///< world y of the first item

    /// Builds the tower (the clones stand at the scene's top level with their template rotation).
    void GenerateMap();

    /// Builds the tower.
    void Start() override;

private:
    void Place(const rf::Ref<rf::GameObject>& prefab, const char* field, float y);
};

}  // namespace ringfall
