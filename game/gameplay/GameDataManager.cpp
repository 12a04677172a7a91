/*
 * Reads and writes the player's progress through ProfilePrefs on each call, so stored values are
 * not cached here; the object itself holds just the run counters, the level of the last start and
 * the stored-win flag. A game goes through ReportGameStart, then StoreWin if it is won, then
 * ReportGameEnd, which reports the level captured at the start and clears level and flag for the
 * next game. Sums of stored values go through rf::AddSaturated, so they stay within int.
 */
#include "game/gameplay/GameDataManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/PublisherAnalytics.h"
#include "game/common/ProfilePrefs.h"

namespace ringfall {

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kTopScoreKey = "TopScore";
constexpr const char* kTotalScoreKey = "TotalScore";
constexpr const char* kCoinsKey = "Coins";
constexpr const char* kSpeedLevelKey = "SpeedLevel";
constexpr const char* kAccelerationLevelKey = "AccelerationLevel";
constexpr const char* kBonusLevelKey = "BonusLevel";
constexpr const char* kKeystonesKey = "Keystones";
constexpr const char* kItemPrefix = "ITEM_";
constexpr const char* kDailyBonusKey = "LastDailyBonusDateTime";
constexpr const char* kReverseInputKey = "ReverseHorizontalInput";
constexpr const char* kRateScoreEvent = "RateScore:{0}";

rf::PublisherAnalytics* analyticsOverride = nullptr;

// The prefix keeps item counts apart from the other keys: an item named "Coins" is stored as
// "ITEM_Coins", not over "Coins".
std::string ItemKey(std::string_view name) {
    return std::string(kItemPrefix) + std::string(name);
}
}  // namespace

GameDataManager& GameDataManager::Shared() {
    static GameDataManager shared;
    return shared;
}

void GameDataManager::SetAnalytics(rf::PublisherAnalytics* analytics) {
    analyticsOverride = analytics;
}

rf::PublisherAnalytics& GameDataManager::Analytics() {
    // The override comes first and is held as a bare pointer: it must stay alive while set, and
    // SetAnalytics(nullptr) returns to the platform's service.
    if (analyticsOverride) return *analyticsOverride;
    if (rf::PlatformSystem* platform = rf::PlatformSystem::TryGet()) return platform->Analytics();
    // Outside a running engine (tools, plain unit tests) reports go to the log.
    static rf::DesktopPublisherAnalytics desktop;
    return desktop;
}

int GameDataManager::CurrentLevel() const {
    // A count of levels passed: a stored negative one (edited, or from a damaged store) is 0.
    return std::max(0, ProfilePrefs::GetInt(kLevelKey, 0));
}
void GameDataManager::SetCurrentLevel(int level) {
    ProfilePrefs::Set(kLevelKey, level);
}

void GameDataManager::NextLevel() {
    // Builds on the clamped level, so a stored -3 becomes 1, not -2.
    SetCurrentLevel(rf::AddSaturated(CurrentLevel(), 1));
    ++levelsPassed_;
}

int GameDataManager::TopScore() const {
    return ProfilePrefs::GetInt(kTopScoreKey, 0);
}
void GameDataManager::SetTopScore(int score) {
    // With 120 stored, writing 80 leaves 120, so this setter cannot lower or reset the score.
    ProfilePrefs::Set(kTopScoreKey, std::max(TopScore(), score));
}
int GameDataManager::TotalScore() const {
    return ProfilePrefs::GetInt(kTotalScoreKey, 0);
}
void GameDataManager::SetTotalScore(int total) {
    ProfilePrefs::Set(kTotalScoreKey, std::max(TotalScore(), total));
}

void GameDataManager::ReportGameStart() {
    // Captured here because StoreWin moves the stored level on before the end is reported: a game
    // started at level 4 stores 5 when won, yet its report still says "4".
    playedLevel_ = CurrentLevel();
    winStored_ = false;
    Analytics().GameStarted(std::to_string(*playedLevel_));
}

std::string GameDataManager::PlayedLevel() const {
    // Without a reported start, the level stored at this moment stands in.
    return std::to_string(playedLevel_.value_or(CurrentLevel()));
}

void GameDataManager::ReportGameEnd(bool won, int score) {
    if (won)
        OnLevelWon(score);
    else
        OnLevelFailed(score);
    // Cleared after the branch above, because the handlers still read the played level and the
    // flag.
    playedLevel_.reset();  // one end per start
    winStored_ = false;
}

void GameDataManager::StoreWin(int score) {
    // Call this once per won game: each call moves the level on and adds the score again, and the
    // flag holds back just the scores of the later end report.
    NextLevel();
    StoreWinScores(score);
    winStored_ = true;
}

void GameDataManager::StoreWinScores(int score) {
    SetTopScore(score);
    // The total grows by the score of each win: 300 stored and a win of 50 give 350. A negative
    // score leaves it unchanged, since the setter keeps the larger value.
    SetTotalScore(rf::AddSaturated(TotalScore(), score));
}

void GameDataManager::OnLevelWon(int score) {
    ++gamesFinished_;
    // Reads and clears the flag in one step. When StoreWin did not run, the scores are added here,
    // but the stored level stays as it is.
    if (!std::exchange(winStored_, false)) StoreWinScores(score);
    Analytics().GameFinished(true, float(score), PlayedLevel());
}

void GameDataManager::OnLevelFailed(int score) {
    ++gamesFinished_;
    Analytics().GameFinished(false, float(score), PlayedLevel());
}

int GameDataManager::Coins() const {
    return ProfilePrefs::GetInt(kCoinsKey, 0);
}
void GameDataManager::SetCoins(int coins) {
    ProfilePrefs::Set(kCoinsKey, coins);
}
bool GameDataManager::TrySpendCoins(int n) {
    int coins = Coins();
    if (coins < n) return false;
    // Widened to 64 bits before the negation, because the negative of the lowest int does not fit
    // in an int. With 10 coins, spending 10 leaves 0, while spending 11 is refused above and
    // writes nothing.
    SetCoins(rf::AddSaturated(coins, -std::int64_t(n)));
    return true;
}
int GameDataManager::SpeedLevel() const {
    return ProfilePrefs::GetInt(kSpeedLevelKey, 0);
}
void GameDataManager::SetSpeedLevel(int level) {
    // The floor of 0 is applied on writing; the getter returns whatever is stored.
    ProfilePrefs::Set(kSpeedLevelKey, std::max(0, level));
}
int GameDataManager::AccelerationLevel() const {
    return ProfilePrefs::GetInt(kAccelerationLevelKey, 0);
}
void GameDataManager::SetAccelerationLevel(int level) {
    ProfilePrefs::Set(kAccelerationLevelKey, std::max(0, level));
}
int GameDataManager::BonusLevel() const {
    return ProfilePrefs::GetInt(kBonusLevelKey, 0);
}
void GameDataManager::SetBonusLevel(int level) {
    ProfilePrefs::Set(kBonusLevelKey, std::max(0, level));
}
int GameDataManager::Keystones() const {
    return ProfilePrefs::GetInt(kKeystonesKey, 0);
}
void GameDataManager::SetKeystones(int n) {
    ProfilePrefs::Set(kKeystonesKey, n);
}
int GameDataManager::ItemCount(std::string_view name) const {
    return ProfilePrefs::GetInt(ItemKey(name), 0);
}
void GameDataManager::SetItemCount(std::string_view name, int count) {
    ProfilePrefs::Set(ItemKey(name), count);
}
int GameDataManager::AddItem(std::string_view name, int n) {
    int v = rf::AddSaturated(ItemCount(name), n);
    SetItemCount(name, v);
    return v;
}
bool GameDataManager::TryUseItem(std::string_view name, int n, int& remaining) {
    int count = ItemCount(name);
    if (count < n) {
        // On refusal the caller still learns the count it has, and the store is untouched.
        remaining = count;
        return false;
    }
    remaining = rf::AddSaturated(count, -std::int64_t(n));
    SetItemCount(name, remaining);
    return true;
}
rf::DateTime GameDataManager::LastDailyBonus() const {
    return ProfilePrefs::GetDateTime(kDailyBonusKey);
}
void GameDataManager::SetLastDailyBonus(const rf::DateTime& when) {
    ProfilePrefs::Set(kDailyBonusKey, when);
}
bool GameDataManager::ReverseHorizontalInput() const {
    return ProfilePrefs::GetBool(kReverseInputKey, false);
}
void GameDataManager::SetReverseHorizontalInput(bool reverse) {
    ProfilePrefs::Set(kReverseInputKey, reverse);
}
std::string GameDataManager::RateScoreEvent(int score) const {
    // A score of 5 gives "RateScore:5".
    return rf::Log::Format(kRateScoreEvent, score);
}

void GameDataManager::ReportRateScore(int score) {
    Analytics().DesignEvent(RateScoreEvent(score));
}

}  // namespace ringfall
