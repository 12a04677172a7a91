#pragma once
// The main game's glue to the map manager: load the map when the scene starts, move to the next
// map after every passed level.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ringfall {

class MapManager;

/// Loads the manager's map on its first frame and calls NextMap once for every level passed
/// while it lives (the stored level rising), so the map index and the level move together.
class MapFlow final : public rf::Component {
public:
    static constexpr std::string_view kLoadingMap = "[MapFlow] Loading map '{0}'";
    static constexpr std::string_view kNoManager = "[MapFlow] No MapManager: no map is loaded";

    rf::Ref<MapManager> mapManager;  ///< the manager to drive; the shared one when unset
    bool loadOnStart = true;         ///< load the map on the first frame

    /// Loads the scene the manager names now (nothing when it names none).
    void LoadCurrentMap();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    MapManager* Manager() const;
    void FollowLevel();
    int seenLevel_ = 0;
    bool started_ = false;
};

}  // namespace ringfall
