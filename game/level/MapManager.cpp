/*
 * Keeps a process-wide list of map scenes with an index into it, and picks, loads and tracks maps.
 * The first Awake collects the scenes and sets the index; later managers reuse both, as they live
 * in ProcessState and not in the component. GetMap turns the index into a scene name and LoadMap
 * loads a scene by name. A MapConfig registers itself with the shared manager in its Start, and
 * readiness is read through it from then on.
 */
#include "game/level/MapManager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Ascii.h"
#include "engine/core/Core.h"
#include "engine/regex/Regex.h"
#include "game/common/LaunchStats.h"
#include "game/common/RandomExtensions.h"
#include "game/gameplay/GameDataManager.h"
#include "game/level/MatrixText.h"

namespace ringfall {

namespace {

constexpr std::string_view kSceneFileExtension = ".scene.json";
constexpr std::string_view kBadPattern = "[MapManager] Map name pattern '{0}' is invalid: {1}";
constexpr std::string_view kEmptyEntry = "[MapManager] Map entry '{0}' names no scene";
constexpr std::string_view kNothingToLoad = "[MapManager] No map name to load";
constexpr std::string_view kNoManager =
    "[MapConfig] No MapManager: the map '{0}' is not registered";

// Outlives each single manager, so the index carries on across scene reloads. mapIndex is not kept
// within the list's range; GetMap wraps it.
struct ProcessState {
    int mapIndex = -1;
    bool collected = false;
    std::vector<std::string> mapEntryList;
    rf::Ref<MapManager> shared;
};

// The static is built on first use, so callers do not depend on the initialisation order of
// globals.
ProcessState& P() {
    static ProcessState state;
    return state;
}

// Empty text counts as blank too. The unsigned char parameter matters: std::isspace is undefined
// for negative values.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Weights of one character: letters above digits above everything else; case apart.
int PrimaryWeight(unsigned char c) {
    // 'a' and 'A' both weigh 1097, which puts case aside; digits weigh 548 to 557, and bytes from
    // 0x80 up outweigh the letters.
    if (rf::IsAsciiAlpha(char(c))) return 1000 + rf::AsciiLower(char(c));
    if (std::isdigit(c)) return 500 + c;
    if (c >= 0x80) return 2000 + c;
    return c;
}

// "maps/Map3.scene.json" becomes "Map3". A path without a slash gives an empty name, which the
// collection skips.
std::string SceneNameForEntry(std::string path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    std::string name = path.substr(slash + 1);
    for (auto at = name.find(kSceneFileExtension); at != std::string::npos;
         at = name.find(kSceneFileExtension))
        name.erase(at, kSceneFileExtension.size());
    return name;
}

}  // namespace

// The first differing weight decides, then length, then case. Map10 precedes Map2 because '1'
// (549) is below '2' (550) at the fourth character, before length is looked at.
bool MapManager::CultureTextLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int wa = PrimaryWeight(static_cast<unsigned char>(a[i]));
        const int wb = PrimaryWeight(static_cast<unsigned char>(b[i]));
        if (wa != wb) return wa < wb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Equal but for letter case: lower case first.
    for (std::size_t i = 0; i < n; ++i) {
        const bool la = std::islower(static_cast<unsigned char>(a[i])) != 0;
        const bool lb = std::islower(static_cast<unsigned char>(b[i])) != 0;
        if (la != lb) return la;
    }
    return a < b;
}

MapManager* MapManager::Shared() {
    return P().shared.Get();
}

bool MapManager::IsMapReady() {
    MapManager* m = Shared();
    return m && m->MapReady();
}

std::vector<std::string> MapManager::GetMapScenes() {
    return P().mapEntryList;
}

void MapManager::InsertCustomMapToTail(const std::string& mapName, int count) {
    // A count of zero or less adds nothing. The names are not checked against
    // normalMapNamePattern.
    for (int i = 0; i < count; ++i) P().mapEntryList.push_back(mapName);
}

int MapManager::MapIndex() {
    return P().mapIndex;
}

bool MapManager::EntriesCollected() {
    return P().collected;
}

// A manager that is already awake does not collect again by itself; the list stays empty until
// another Awake or an insertion.
void MapManager::ResetProcessState() {
    P().mapIndex = -1;
    P().collected = false;
    P().mapEntryList.clear();
    P().shared.Reset();
}

void MapManager::CollectMapScenes() {
    ProcessState& p = P();
    // Set before the scan, so a collection that finds nothing is not repeated by the next manager.
    p.collected = true;
    std::vector<std::string> names;
    std::shared_ptr<const rf::Regex> pattern;
    try {
        pattern = rf::Regex::Get(normalMapNamePattern, rf::Regex::Scope::Search);
    } catch (const rf::RegexError& error) {
        // The pattern stays null, so the scan is skipped and only names appended earlier make up
        // the list.
        rf::Log::Error(kBadPattern, normalMapNamePattern, error.what());
    }
    if (pattern) {
        const int count = rf::SceneManager::SceneCountInBuildSettings();
        for (int i = 0; i < count; ++i) {
            std::string name = SceneNameForEntry(rf::SceneManager::ScenePathByBuildIndex(i));
            if (!name.empty() && pattern->Run(name) == rf::RegexOutcome::Matched)
                names.push_back(std::move(name));
        }
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CultureTextLess(a, b);
    });
    // Names appended before the collection stay after the build's maps.
    names.insert(names.end(), p.mapEntryList.begin(), p.mapEntryList.end());
    p.mapEntryList = std::move(names);
    // The index is left unchanged here, usually at -1; should names be appended later, GetMap
    // reads -1 as the last entry.
    if (p.mapEntryList.empty()) {
        rf::Log::Error(kNoMapSceneFound);
        return;
    }
    // A first launch starts at entry 0 whatever randomMapIndex says. The stored level may exceed
    // the list, which the wrap in GetMap absorbs.
    if (LaunchStats::GetLaunchTimes() <= 1)
        p.mapIndex = 0;
    else if (randomMapIndex)
        p.mapIndex = RandomExtensions::RandomRange(0, int(p.mapEntryList.size()));
    else
        p.mapIndex = GameDataManager::Shared().CurrentLevel();
}

void MapManager::Awake() {
    if (!P().collected) CollectMapScenes();
    P().shared = rf::Ref<MapManager>(this);
    // Handlers added before Awake are lost, so subscribe after it.
    onMapLoaded_.Clear();
}

bool MapManager::HasTutorial() const {
    return !IsBlank(tutorialMap);
}

MapConfig* MapManager::CurrentMap() const {
    return currentMap_.Get();
}

bool MapManager::MapReady() const {
    MapConfig* map = CurrentMap();
    return map && map->IsMapReady();
}

std::string MapManager::GetMap() {
    if (!GameDataManager::Shared().HasPassedLevel() && HasTutorial()) return tutorialMap;
    const auto& entries = P().mapEntryList;
    // Serves as the way out when no entry is usable, even for a player who has already passed a
    // level.
    const std::string fallback = HasTutorial() ? tutorialMap : std::string();
    if (entries.empty()) {
        rf::Log::Error(kNoMapSceneFound);
        return fallback;
    }
    const int count = int(entries.size());
    // The % operator keeps the dividend's sign, hence the added count: with 5 entries, -1 becomes
    // 4 and 7 becomes 2.
    const int index = ((P().mapIndex % count) + count) % count;
    std::vector<std::string_view> pieces;
    // An entry can name several scenes: "Map3;Map4" gives two pieces, of which one is drawn. The
    // pieces are views into text, so the chosen one is returned as a new string.
    for (std::string_view piece : MatrixText::Split(entries[std::size_t(index)], ",;"))
        if (!piece.empty()) pieces.push_back(piece);
    if (pieces.empty()) {
        rf::Log::Error(kEmptyEntry, entries[std::size_t(index)]);
        return fallback;
    }
    return std::string(pieces[std::size_t(RandomExtensions::RandomRange(0, int(pieces.size())))]);
}

std::vector<std::string> MapManager::GetMaps() const {
    return P().mapEntryList;
}

void MapManager::NextMap() {
    AdvanceMapIndex();
}

void MapManager::AdvanceMapIndex() {
    ++P().mapIndex;
}

void MapManager::LoadMap(std::string sceneName) {
    if (sceneName.empty()) {
        rf::Log::Error(kNothingToLoad);
        return;
    }
    rf::SceneManager::LoadScene(sceneName, rf::LoadSceneMode::Additive);
}

void MapManager::RegistLoadedMap(MapConfig& config) {
    // Assigned before the event, so handlers that call CurrentMap get the new map.
    currentMap_ = rf::Ref<MapConfig>(&config);
    onMapLoaded_.Invoke();
}

void MapConfig::SetMapReady() {
    isMapReady_ = true;
}

void MapConfig::Start() {
    if (MapManager* manager = MapManager::Shared())
        manager->RegistLoadedMap(*this);
    else
        rf::Log::Warning(kNoManager,
                         GetGameObject().GetScene() ? GetGameObject().GetScene()->Name() : Name());
    // Comes after registration: OnMapLoaded handlers still see the map as not ready unless
    // SetMapReady ran earlier. The flag is set even without a manager.
    if (autoSetMapReady) isMapReady_ = true;
}

RF_COMPONENT(MapManager) {
    t.Field("randomMapIndex", &MapManager::randomMapIndex);
    t.Field("tutorialMap", &MapManager::tutorialMap);
    t.Field("normalMapNamePattern", &MapManager::normalMapNamePattern);
    t.Method("GetMap", &MapManager::GetMap);
    t.Method("NextMap", &MapManager::NextMap);
    t.Method("LoadMap", &MapManager::LoadMap);
}

RF_COMPONENT(MapConfig) {
    t.Field("autoSetMapReady", &MapConfig::autoSetMapReady);
    t.Method("SetMapReady", &MapConfig::SetMapReady);
}

}  // namespace ringfall
