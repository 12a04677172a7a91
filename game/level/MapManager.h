#pragma once
// The map scenes of the build: which one to load, loading it on top of the loaded scenes, and
// the configuration of the map loaded last.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace ringfall {

class MapConfig;

/// Chooses and loads map scenes. The entries (scene names matching normalMapNamePattern, sorted
/// as text) and the map index are chosen once per process, when the first manager is created;
/// afterwards only NextMap moves the index. The game's code never calls GetMap, LoadMap or
/// NextMap: scenes bind them.
class MapManager final : public rf::Component {
public:
    static constexpr std::string_view kNoMapSceneFound = "[MapManager] No Map Scene Found";
    static constexpr std::string_view kRandomMapIndexTooltip =
        "True:Random a map index on manager first awake\n"
        "False:Set map index as GameDataManager.CurrentLevel on manager first awake";

    bool randomMapIndex = true;  ///< after the first launch: random index, else the stored level
    std::string tutorialMap = "MapTutorial";  ///< blank: no tutorial
    std::string normalMapNamePattern = "^(Map[0-9]+[;,]?)+";

    /// The manager created last, or nullptr once it is gone.
    static MapManager* Shared();
    /// True when Shared exists and its map is ready.
    static bool IsMapReady();
    /// The entries as a new list (empty before the first collection).
    static std::vector<std::string> GetMapScenes();
    /// Appends a name count times to the entries, after the sorted ones.
    static void InsertCustomMapToTail(const std::string& mapName, int count);
    /// The process-wide index of the current entry (-1 before one is chosen).
    static int MapIndex();
    /// What NextMap does, for callers that outlive the manager of their scene.
    static void AdvanceMapIndex();
    /// True once the build's map scenes have been collected in this process.
    static bool EntriesCollected();
    /// Forgets the entries and the index, as at the start of a process.
    static void ResetProcessState();
    /// Sorts as the culture-aware text comparison does: letter case and punctuation count less
    /// than the letters and digits themselves; digits are compared as text (Map10 before Map2).
    static bool CultureTextLess(std::string_view a, std::string_view b);

    /// True when tutorialMap is not blank.
    bool HasTutorial() const;
    /// The configuration registered last, or nullptr.
    MapConfig* CurrentMap() const;
    /// Raised whenever a map configuration registers.
    rf::Event<>& OnMapLoaded() { return onMapLoaded_; }
    /// The current map exists and is ready.
    bool MapReady() const;

    /// The scene to load now: the tutorial until a level has been passed, else one scene of the
    /// entry at the index, drawn anew on every call. "" when there is nothing to load.
    std::string GetMap();
    /// The entries as a new list.
    std::vector<std::string> GetMaps() const;
    /// Moves to the next entry (the index wraps when read).
    void NextMap();
    /// Loads the scene additively; an empty name loads nothing.
    void LoadMap(std::string sceneName);
    /// Makes the configuration current and raises OnMapLoaded ("Regist" spelt so because
    /// callers rely on it).
    void RegistLoadedMap(MapConfig& config);

    void Awake() override;

private:
    void CollectMapScenes();
    rf::Event<> onMapLoaded_;
    rf::Ref<MapConfig> currentMap_;
};

/// Sits in every map scene: registers with the map manager on its first frame and carries the
/// map's ready flag.
class MapConfig final : public rf::Component {
public:
    bool autoSetMapReady = true;  ///< ready right after registering

    /// The map is ready to be played.
    bool IsMapReady() const { return isMapReady_; }
    /// Marks the map ready (for maps that do not do it themselves).
    void SetMapReady();

    void Start() override;

private:
    bool isMapReady_ = false;
};

}  // namespace ringfall
