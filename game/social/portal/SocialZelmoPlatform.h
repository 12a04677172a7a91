#pragma once
// The web game portal behind the engine's social-platform interface: the fixed local user,
// score reports through the page bridge and the portal's ranking panel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Social.h"
#include "game/social/portal/GameZelmoBridge.h"
#include "game/social/portal/ZelmoLocalUser.h"

namespace ringfall {

/// The portal platform. Nothing in this build makes it active; an installer would. Operations
/// other than the local user, sign-in, score report and ranking panel raise
/// rf::SocialNotImplemented and never call back.
class SocialZelmoPlatform : public rf::Component, public rf::SocialPlatform {
public:
    /// The local user every portal platform shares.
    static const std::shared_ptr<ZelmoLocalUser>& SharedLocalUser();

    std::shared_ptr<rf::LocalUser> GetLocalUser() override { return SharedLocalUser(); }
    /// Reports through the page; the callback runs when the page answers. A report still
    /// pending is answered false first.
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     rf::SocialDone callback) override;
    void ShowAchievementsUI() override;
    /// Subscribes to the page's answers (once per platform), then answers true.
    void Authenticate(rf::LocalUser& user, rf::SocialDone callback) override;
    /// Subscribes to the page's answers (once per platform), then answers (true, "Hello").
    void Authenticate(rf::LocalUser& user, rf::SocialDoneWithMessage callback) override;
    void LoadFriends(rf::LocalUser& user, rf::SocialDone callback) override;
    void LoadScores(rf::Leaderboard& board, rf::SocialDone callback) override;
    bool GetLoading(const rf::Leaderboard& board) override;
    void LoadAchievements(std::function<void(rf::AchievementList)> callback) override;
    std::shared_ptr<rf::Achievement> CreateAchievement() override;
    /// Opens the portal ranking panel.
    void ShowLeaderboardUI() override;
    std::shared_ptr<rf::Leaderboard> CreateLeaderboard() override;
    void ReportProgress(const std::string& achievementId, double progress,
                        rf::SocialDone callback) override;
    void LoadScores(const std::string& leaderboardId, rf::ScoresLoaded callback) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(rf::UserProfiles)> callback) override;
    void LoadAchievementDescriptions(
        std::function<void(rf::AchievementDescriptionList)> callback) override;

    /// Rank answers: nothing to do with them.
    void OnGetRankResult(bool ok, const GameZelmoBridge::GetRankResult* result);
    /// Report answers: completes the pending report with ok.
    void OnReportScoreResult(bool ok, const GameZelmoBridge::ReportScoreResult* result);

    /// True while a report waits for its answer.
    bool HasPendingReport() const { return static_cast<bool>(pendingReportCallback_); }

    /// Lets go of the page's answers.
    void OnDestroy() override;

private:
    void Subscribe();

    rf::SocialDone pendingReportCallback_;
    bool subscribed_ = false;
};

}  // namespace ringfall
