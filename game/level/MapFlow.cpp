/*
 * Loads the map at start and turns each rise of the stored level into a step of the map index.
 * Start records the level as a baseline; Update and OnDestroy then both run FollowLevel against
 * it.
 */
#include "game/level/MapFlow.h"

#include "engine/core/Core.h"
#include "game/gameplay/GameDataManager.h"
#include "game/level/MapManager.h"

namespace ringfall {

MapManager* MapFlow::Manager() const {
    if (MapManager* m = mapManager.Get()) return m;
    return MapManager::Shared();
}

void MapFlow::LoadCurrentMap() {
    MapManager* manager = Manager();
    if (!manager) {
        rf::Log::Error(kNoManager);
        return;
    }
    const std::string map = manager->GetMap();
    if (map.empty()) return;
    rf::Log::Info(kLoadingMap, map);
    manager->LoadMap(map);
}

void MapFlow::Start() {
    seenLevel_ = GameDataManager::Shared().CurrentLevel();
    started_ = true;
    if (loadOnStart) LoadCurrentMap();
}

void MapFlow::FollowLevel() {
    // Without a baseline, seenLevel_ is still 0 and every stored level would count as newly
    // passed.
    if (!started_) return;
    const int level = GameDataManager::Shared().CurrentLevel();
    MapManager* manager = Manager();
    // A rise from 3 to 5 steps twice; both branches move the same process-wide index.
    for (; seenLevel_ < level; ++seenLevel_) {
        if (manager)
            manager->NextMap();
        else
            MapManager::AdvanceMapIndex();
    }
    // After a drop the loop is skipped and the lower level becomes the baseline.
    seenLevel_ = level;
}

void MapFlow::Update() {
    FollowLevel();
}

void MapFlow::OnDestroy() {
    // The continue button raises the level and reloads the scene in one frame.
    FollowLevel();
}

RF_COMPONENT(MapFlow) {
    t.Field("mapManager", &MapFlow::mapManager);
    t.Field("loadOnStart", &MapFlow::loadOnStart);
    t.Method("LoadCurrentMap", &MapFlow::LoadCurrentMap);
}

}  // namespace ringfall
