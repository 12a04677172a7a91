/*
 * Keeps a pool of borrowed names and hands out random selections for computer-controlled
 * opponents. Start loads the cache file and, if that is short or old, asks the board for scores;
 * the answer arrives in a callback, which adds names and writes the file again. Cached names from
 * either source go through ShownText and AddName, which keeps the list and its set in step.
 * RandomPlayerNames works on a copy of the pool and turns to numbered names once that copy is used
 * up. The two store date functions are a pair: what one writes, the other must be able to read.
 */
#include "game/social/names/PlayerNames.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/storage/AtomicFile.h"
#include "game/common/RandomExtensions.h"
#include "game/common/ShownText.h"
#include "game/social/dreamlo/DreamloRecords.h"
#include "game/social/dreamlo/DreamloSocialPlatform.h"

namespace ringfall {

RF_COMPONENT(PlayerNames) {
    t.Field("dreamloLeaderboardId", &PlayerNames::dreamloLeaderboardId);
}

// The list must fill all 50 places: a shorter one would still compile but leave null pointers,
// from which RandomPlayerNames would build strings.
const std::array<const char*, 50> PlayerNames::EmbededNames = {
    "Sad or happy",
    "Gentle Miss",
    "Hypocrites",
    "Linger.",
    "Your world.",
    "% Minx",
    "High High",
    "MONSTER",
    "* Mo flowers",
    "Complacent",
    "Disappointed",
    "Jin ink",
    "Lonely-2c",
    "Dream.",
    "Flower lover",
    "Oh, my bus",
    "Heartbeat -",
    "Shuying \u00b0",
    "Danding Mr. Sen,",
    "Waste",
    "Nonsense",
    "Lu extravagant \u00b0",
    "Jone A",
    "Arrogance.",
    "Waylung \u00b0",
    "Still prime",
    "The Classic / *",
    "A Dream",
    "taste",
    " happiness",
    " capital",
    "'A Cityclear sky ",
    "# Wait for \\ *",
    "\u3022 \u30fd demeanor",
    "revive",
    "compromise,",
    "Donkey baby *",
    "Like masks",
    "Vanity",
    "Slovenly uncle",
    "Pit father",
    "Bang-",
    "freedom.",
    "Pull sister er.",
    "Parting song / *",
    "White graces",
    "Goodbye chome",
    "Being entered \u00b0",
    "A good man",
    "\u256d child heart",
};

namespace {

// Has to stay the beginning of kMadeUpFormat, or CollectNames would no longer recognise made-up
// names.
constexpr const char* kHarvestSkipPrefix = "Player";
constexpr const char* kCacheUnreadableText = "[PlayerNames] Cache {0} ignored: {1}";
constexpr const char* kCacheWriteFailedText = "[PlayerNames] Cache {0} not written: {1}";
constexpr const char* kOutOfNamesText = "[PlayerNames] Only {0} of {1} distinct names exist";

// Reads exactly n digits at text[pos].
bool Digits(const std::string& text, std::size_t& pos, int n, int& out) {
    out = 0;
    for (int i = 0; i < n; ++i, ++pos) {
        // On failure pos may already have moved past some digits, so a caller has to give up
        // rather than try another reading from there.
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
        out = out * 10 + (text[pos] - '0');
    }
    return true;
}

bool Expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

void PlayerNames::Awake() {
    if (Instance() && Instance() != this) {
        // Start checks this flag, so a later instance neither reads the cache nor asks the board.
        duplicate_ = true;
        rf::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    rf::DontDestroyOnLoad(GetGameObject());
}

void PlayerNames::Start() {
    if (duplicate_) return;
    LoadCache();
    // A short cache is refreshed whatever its age. A missing or rejected one holds 0 names and so
    // takes this path as well.
    if (cachedNames_.size() < kEnoughNames) {
        RefreshFromLeaderboard();
        return;
    }
    // Both dates are local, so their ticks can be subtracted directly. A cache exactly 7 days old
    // is still kept.
    if (rf::DateTime::Now().ticks - lastStoreDate_.ticks > kRefreshDays * rf::DateTime::TicksPerDay)
        RefreshFromLeaderboard();
}

std::filesystem::path PlayerNames::CacheFilePath() const {
    return rf::DataFolder::Path() / kCacheFileName;
}

void PlayerNames::AddName(std::string name) {
    // The set decides whether the name is new, and the vector keeps the order. The insert has to
    // copy the name, because the next line still moves it into the vector.
    if (name.empty() || !cachedSet_.insert(name).second) return;
    cachedNames_.push_back(std::move(name));
}

void PlayerNames::LoadCache() {
    // Everything is reset first, so each early return below leaves an empty cache with the
    // earliest date.
    cachedNames_.clear();
    cachedSet_.clear();
    lastStoreDate_ = rf::DateTime{};
    const std::filesystem::path path = CacheFilePath();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(path, ec)) return;
    auto size = std::filesystem::file_size(path, ec);
    const std::string file = path.string();
    if (ec) return rf::Log::Warning(kCacheUnreadableText, file, ec.message());
    if (size == 0) return;
    // Tested before the file is read, so an oversized one is never pulled into memory.
    if (size > kMaxCacheBytes) return rf::Log::Warning(kCacheUnreadableText, file, "too large");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rf::Result<rf::Json> root = rf::json::TryParse(text.str());
    if (!root || !root->is_object() || !root->contains("playerNames") ||
        !(*root)["playerNames"].is_array())
        return rf::Log::Warning(kCacheUnreadableText, file, "not a cache of names");
    const rf::Json& names = (*root)["playerNames"];
    std::optional<rf::DateTime> stored;
    if (auto date = root->find("storeDate"); date != root->end() && date->is_string())
        stored = ParseStoreDate(date->get<std::string>());
    // The date is settled before any name is added, so a cache without a readable date contributes
    // no names.
    if (!stored) return rf::Log::Warning(kCacheUnreadableText, file, "no store date");
    lastStoreDate_ = *stored;
    // The file is outside input like the board it came from.
    for (const auto& entry : names)
        if (entry.is_string()) AddName(ShownText(entry.get<std::string>()));
}

void PlayerNames::RefreshFromLeaderboard() {
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    if (!platform) return;
    // The answer may come after this component is gone. The callback therefore holds a Ref and
    // checks it instead of using a raw this.
    rf::Ref<PlayerNames> self(this);
    platform->LoadScores(dreamloLeaderboardId, [self](std::optional<rf::ScoreList> scores) {
        // A load that gives no scores object leaves the names and the file as they were.
        if (PlayerNames* names = self.Get(); names && scores) names->CollectNames(*scores);
    });
}

void PlayerNames::CollectNames(const rf::ScoreList& scores) {
    // An empty board returns before SaveCache, so the stored date is not renewed and an old cache
    // is still old at the next start.
    if (scores.empty()) return;
    for (const auto& score : scores) {
        // Only the dreamlo score type has the Entry read below; other scores and null pointers are
        // skipped.
        auto* dreamlo = dynamic_cast<const DreamloSocialScore*>(score.get());
        if (!dreamlo) continue;
        std::string text = dreamlo->Entry().shortText;
        // Made-up names of other players are no names to borrow; tested before trimming.
        if (text.starts_with(kHarvestSkipPrefix)) continue;
        AddName(ShownText(text));
    }
    // Saves even when no name was new, which starts the 7 days afresh. New names join the cached
    // ones rather than replace them.
    SaveCache();
}

void PlayerNames::SaveCache() {
    // The members in their file order: the date first, then the names.
    nlohmann::ordered_json cache = nlohmann::ordered_json::object();
    cache["storeDate"] = FormatStoreDate(rf::WallClock::Now());
    cache["playerNames"] = cachedNames_;
    const std::filesystem::path path = CacheFilePath();
    // lastStoreDate_ moves on only after a successful write, so it does not claim a store that
    // failed.
    if (rf::FileWriteResult written = rf::WriteFileAtomic(path, cache.dump()); !written)
        rf::Log::Warning(kCacheWriteFailedText, path.string(), written.Error());
    else
        lastStoreDate_ = rf::DateTime::Now();
}

std::vector<std::string> PlayerNames::RandomPlayerNames(int count) {
    return RandomPlayerNames(count, {});
}

std::vector<std::string> PlayerNames::RandomPlayerNames(int count,
                                                        const std::vector<std::string>& exclude) {
    // A copy, because names are erased from it as they are drawn and the cache must keep them.
    std::vector<std::string> candidates = cachedNames_;
    candidates.insert(candidates.end(), EmbededNames.begin(), EmbededNames.end());
    const std::unordered_set<std::string> excluded(exclude.begin(), exclude.end());
    for (const std::string& name : excluded)
        if (auto it = std::find(candidates.begin(), candidates.end(), name); it != candidates.end())
            candidates.erase(it);

    std::vector<std::string> result;
    std::unordered_set<std::string> taken;
    // Numbers of made-up names that are taken (drawn or excluded); when all are, none is left.
    std::unordered_set<int> numbersTaken;
    auto madeUp = [](int n) { return rf::Log::Format(kMadeUpFormat, n); };
    // Excluded numbers are marked in advance, so that the exhaustion test below counts them as
    // used.
    for (int n = kFirstNumber; n <= kLastNumber && !excluded.empty(); ++n)
        if (excluded.count(madeUp(n))) numbersTaken.insert(n);
    // Both ends are included: 6788 - 1230 + 1 = 5559 numbers.
    const std::size_t numbers = std::size_t(kLastNumber - kFirstNumber + 1);
    for (int i = 0; i < count; ++i) {
        if (!candidates.empty()) {
            int at = RandomExtensions::RandomRange(0, int(candidates.size()));
            if (taken.insert(candidates[std::size_t(at)]).second)
                result.push_back(candidates[std::size_t(at)]);
            // A drawn position leaves the pool, so the pool shrinks with each draw and later
            // rounds go on to made-up names.
            candidates.erase(candidates.begin() + at);
            continue;
        }
        bool exhausted = false;
        for (;;) {
            if (numbersTaken.size() >= numbers) {
                exhausted = true;
                break;
            }
            // The upper bound is exclusive, hence the + 1 to include kLastNumber.
            int n = RandomExtensions::RandomRange(kFirstNumber, kLastNumber + 1);
            // Recorded before the name is tested, so rejected numbers count too and the loop is
            // sure to reach its limit. If the cache file supplied "Player1234" and it was drawn
            // earlier, 1234 is marked here and another number is tried.
            numbersTaken.insert(n);
            std::string name = madeUp(n);
            if (taken.count(name) || excluded.count(name)) continue;
            taken.insert(name);
            result.push_back(std::move(name));
            break;
        }
        if (exhausted) {
            rf::Log::Warning(kOutOfNamesText, result.size(), count);
            break;
        }
    }
    return result;
}

std::string PlayerNames::FormatStoreDate(std::chrono::system_clock::time_point instant) {
    rf::DateTime local = rf::DateTime::FromSystem(instant);
    int year, month, day;
    local.ToCivil(year, month, day);
    int hour, minute, second;
    local.ToClock(hour, minute, second);
    const std::int64_t fraction = local.ticks % rf::DateTime::TicksPerSecond;
    // Dividing the offset's count by 60 gives minutes, the unit that the hour and minute split
    // below expects.
    const long offset = long(rf::LocalUtcOffset(instant).count() / 60);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    std::string out = text;
    // The fraction is padded to seven digits before its trailing zeros go: 5000000 ticks become
    // ".5000000", then ".5". Being above zero, it has a digit that ends the trimming before the
    // point is reached.
    if (fraction > 0) {
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        std::string digits = text;
        while (digits.back() == '0') digits.pop_back();
        out += digits;
    }
    // The sign is written separately because it would be lost for offsets under an hour: -30
    // minutes gives 0 hours and has to read "-00:30". An offset of -210 gives "-03:30".
    std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                  std::labs(offset) / 60, std::labs(offset) % 60);
    return out + text;
}

std::optional<rf::DateTime> PlayerNames::ParseStoreDate(const std::string& text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    // The chain stops at the first mismatch, and each successful step leaves pos at the next
    // character. Widths are fixed, so "2024-3-05" fails at the month.
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
        return std::nullopt;
    // Digits takes no sign, so the time fields need only an upper limit. A leap second written as
    // 60 is refused.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        year < 1)
        return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits after the seventh are read but dropped, since a tick is the smallest unit
            // kept; this also keeps a long fraction from overflowing.
            if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" gives 5, then six rounds of times ten make
        // 5000000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    rf::DateTime civil = rf::DateTime::FromCivil(year, month, day, hour, minute, second);
    civil.ticks += fraction;
    if (pos == text.size()) return civil;  // no offset: a local date-time
    std::int64_t offsetTicks = 0;
    if (text[pos] == 'Z') {
        ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
        int sign = text[pos++] == '-' ? -1 : 1;
        int oh, om;
        if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) ||
            oh > 14 || om > 59)
            return std::nullopt;
        // Sign, hours and minutes combine into ticks: "-03:30" is -(3 * 60 + 30) = -210 minutes.
        offsetTicks = sign * (oh * 60LL + om) * 60 * rf::DateTime::TicksPerSecond;
    } else {
        return std::nullopt;
    }
    // Text left over after the offset makes the whole date invalid.
    if (pos != text.size()) return std::nullopt;
    // Subtracting the offset gives UTC: 14:30 at +01:00 is 13:30 UTC. The conversion then yields
    // this device's local time, which Start can compare with Now even if the cache was written
    // under another offset.
    return rf::DateTime::FromUtcTicks(civil.ticks - offsetTicks);
}

}  // namespace ringfall
