#pragma once
// The player's stored progress (levels passed, best and total score) and the game start and end
// reports to the publisher's analytics service.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Saturate.h"

namespace rf {
class PublisherAnalytics;
}

namespace ringfall {

/// Stored progress under profile-scoped keys, and the run counters of this process.
class GameDataManager {
public:
    /// The shared instance.
    static GameDataManager& Shared();

    /// Levels passed so far ("Level", default 0).
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    /// True once a level has been passed.
    bool HasPassedLevel() const { return CurrentLevel() > 0; }
    /// Level + 1, then the levels-passed run counter + 1.
    void NextLevel();
    /// Stores a win the moment it happens: the next level and the win's scores, written in the
    /// same frame and so in one commit (a kill before the result keeps all or none of them). The
    /// game end reported later then adds nothing again.
    void StoreWin(int score);

    /// Best score ("TopScore"); writes keep the larger value.
    int TopScore() const;
    void SetTopScore(int score);
    /// Sum of won scores ("TotalScore"); writes keep the larger value.
    int TotalScore() const;
    void SetTotalScore(int total);

    /// Reports a game start with the current level as decimal text; the game's end reports
    /// carry that level too (a win stores the next level before its report goes).
    void ReportGameStart();
    /// Reports a game end: won adds to the scores (unless StoreWin did), lost changes nothing
    /// stored.
    void ReportGameEnd(bool won, int score);
    void OnLevelWon(int score);
    void OnLevelFailed(int score);

    /// Run counters (memory only).
    int LevelsPassedThisRun() const { return levelsPassed_; }
    void SetLevelsPassedThisRun(int v) { levelsPassed_ = v; }
    int GamesFinishedThisRun() const { return gamesFinished_; }
    void SetGamesFinishedThisRun(int v) { gamesFinished_ = v; }

    // Framework values kept for scenes of the framework; this game does not use them.
    int Coins() const;
    void SetCoins(int coins);
    bool TrySpendCoins(int n);
    int SpeedLevel() const;
    void SetSpeedLevel(int level);
    void UpgradeSpeedLevel() { SetSpeedLevel(rf::AddSaturated(SpeedLevel(), 1)); }
    int AccelerationLevel() const;
    void SetAccelerationLevel(int level);
    void UpgradeAccelerationLevel() {
        SetAccelerationLevel(rf::AddSaturated(AccelerationLevel(), 1));
    }
    int BonusLevel() const;
    void SetBonusLevel(int level);
    void UpgradeBonusLevel() { SetBonusLevel(rf::AddSaturated(BonusLevel(), 1)); }
    int Keystones() const;
    void SetKeystones(int n);
    int ItemCount(std::string_view name) const;
    void SetItemCount(std::string_view name, int count);
    int AddItem(std::string_view name, int n);
    bool TryUseItem(std::string_view name, int n, int& remaining);
    rf::DateTime LastDailyBonus() const;
    void SetLastDailyBonus(const rf::DateTime& when);
    bool ReverseHorizontalInput() const;
    void SetReverseHorizontalInput(bool reverse);
    /// The design event "RateScore:{0}" for the publisher's analytics.
    std::string RateScoreEvent(int score) const;
    /// Sends the design event "RateScore:{0}" with the score to the analytics (no caller in this
    /// game).
    void ReportRateScore(int score);

    /// The analytics service the reports go to (the platform's when none is set).
    static void SetAnalytics(rf::PublisherAnalytics* analytics);
    static rf::PublisherAnalytics& Analytics();

private:
    std::string PlayedLevel() const;
    void StoreWinScores(int score);

    std::optional<int> playedLevel_;  // the level of the last game start
    bool winStored_ = false;          // StoreWin ran for the game not yet reported
    int levelsPassed_ = 0;
    int gamesFinished_ = 0;
};

}  // namespace ringfall
