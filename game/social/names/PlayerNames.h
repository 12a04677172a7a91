#pragma once
// Names for computer-controlled opponents: built-in names and names harvested from a dreamlo
// board, cached in "playernames.json" in the data folder and refreshed when short or old.

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Social.h"

namespace ringfall {

/// The pool of bot names, one persistent instance per process (a later one removes its object).
/// On its first frame it reads the cache and, when it holds fewer than 50 names or was stored
/// more than 7 days ago, reloads the names from the board `dreamloLeaderboardId`.
class PlayerNames : public rf::Component {
public:
    static constexpr const char* kCacheFileName = "playernames.json";
    /// A cache larger than this is no cache of ours: it counts as missing.
    static constexpr std::size_t kMaxCacheBytes = 256 * 1024;
    /// Fewer cached names than this make the first frame refresh.
    static constexpr std::size_t kEnoughNames = 50;
    /// A cache older than this many days makes the first frame refresh.
    static constexpr int kRefreshDays = 7;
    /// Made-up names: "Player" and a number from kFirstNumber to kLastNumber.
    static constexpr const char* kMadeUpFormat = "Player{0}";
    static constexpr int kFirstNumber = 1230;
    static constexpr int kLastNumber = 6788;
    /// The built-in names, in this order ("Embeded" spelt so because callers rely on it).
    static const std::array<const char*, 50> EmbededNames;

    /// Serialized: the dreamlo board whose names are harvested.
    std::string dreamloLeaderboardId;

    /// The live instance, or nullptr.
    static PlayerNames* Instance() { return instance_.Get(); }

    /// Keeps the first instance (persistent); a later one removes its object.
    void Awake() override;
    /// Reads the cache and refreshes it from the board when short or old.
    void Start() override;

    /// Up to count distinct names: harvested and built-in ones at random, then made-up ones.
    std::vector<std::string> RandomPlayerNames(int count);
    /// The same, never giving a name of exclude. Fewer than count when no distinct name is left
    /// (logged once per call).
    std::vector<std::string> RandomPlayerNames(int count, const std::vector<std::string>& exclude);

    /// The harvested names in the order they were added.
    const std::vector<std::string>& CachedNames() const { return cachedNames_; }
    /// When the cache was stored (the earliest date-time when there is none).
    rf::DateTime LastStoreDate() const { return lastStoreDate_; }
    /// Where the cache lives.
    std::filesystem::path CacheFilePath() const;

    /// An instant as the cache stores it: its local date and time in ISO 8601, with up to seven
    /// fractional digits of the second (trailing zeros dropped) and the local offset
    /// ("2024-03-05T14:30:00.5+01:00").
    static std::string FormatStoreDate(std::chrono::system_clock::time_point instant);
    /// The local date-time of a stored date (an offset, "Z" or none, which counts as local);
    /// none for any other text.
    static std::optional<rf::DateTime> ParseStoreDate(const std::string& text);

    /// Harvests display names from loaded scores and stores the cache (nothing for no scores).
    void CollectNames(const rf::ScoreList& scores);

private:
    void LoadCache();
    void RefreshFromLeaderboard();
    void SaveCache();
    void AddName(std::string name);

    static inline rf::Ref<PlayerNames> instance_;
    std::vector<std::string> cachedNames_;
    std::unordered_set<std::string> cachedSet_;
    rf::DateTime lastStoreDate_;
    bool duplicate_ = false;
};

}  // namespace ringfall
