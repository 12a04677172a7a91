/*
 * Adapts the engine's social interface to the portal page. Signing in subscribes this component to
 * the bridge's two answer events and reports success at once, without asking the page. A score
 * report puts its callback into a single slot and goes out through the bridge; the report event
 * later empties the slot and runs the callback. Sign-in has to come before a report, since
 * reporting does not subscribe by itself.
 */
#include "game/social/portal/SocialZelmoPlatform.h"

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/social/portal/LeaderboardPanelZelmo.h"

namespace ringfall {

RF_COMPONENT(SocialZelmoPlatform) {}

const std::shared_ptr<ZelmoLocalUser>& SocialZelmoPlatform::SharedLocalUser() {
    // Made on first use and held by this static, so the user outlives each platform component that
    // hands it out.
    static const std::shared_ptr<ZelmoLocalUser> user = std::make_shared<ZelmoLocalUser>();
    return user;
}

void SocialZelmoPlatform::Subscribe() {
    // ZelmoEvent keeps duplicate entries, so without this check a second sign-in would deliver
    // each answer twice.
    if (subscribed_) return;
    subscribed_ = true;
    GameZelmoBridge::getRankingCallback().Subscribe(*this, &SocialZelmoPlatform::OnGetRankResult);
    GameZelmoBridge::reportScoreCallback().Subscribe(*this,
                                                     &SocialZelmoPlatform::OnReportScoreResult);
}

void SocialZelmoPlatform::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameZelmoBridge::getRankingCallback().Unsubscribe(*this, &SocialZelmoPlatform::OnGetRankResult);
    GameZelmoBridge::reportScoreCallback().Unsubscribe(*this,
                                                       &SocialZelmoPlatform::OnReportScoreResult);
}

void SocialZelmoPlatform::Authenticate(rf::LocalUser&, rf::SocialDone callback) {
    // Subscribing comes before the callback, so a score reported from inside the callback can
    // already receive its answer.
    Subscribe();
    if (callback) callback(true);
}

void SocialZelmoPlatform::Authenticate(rf::LocalUser&, rf::SocialDoneWithMessage callback) {
    Subscribe();
    if (callback) callback(true, ZelmoLocalUser::kHelloText);
}

void SocialZelmoPlatform::ReportScore(std::int64_t score, const std::string&,
                                      rf::SocialDone callback) {
    // A report still waiting is told it will never be answered, so its caller is not left hanging.
    if (rf::SocialDone replaced = std::exchange(pendingReportCallback_, nullptr))
        rf::RunGuarded("replaced score report", [&] { replaced(false); });
    // Stored before the page is called, so an answer arriving during that call would find it. An
    // empty callback is stored too and does not count as pending.
    pendingReportCallback_ = std::move(callback);
    GameZelmoBridge::ReportZelmoScore(1, score);
}

// Though it does nothing, its subscription keeps the rank event from being empty, so the bridge
// parses rank answers even when no panel is open.
void SocialZelmoPlatform::OnGetRankResult(bool, const GameZelmoBridge::GetRankResult*) {}

void SocialZelmoPlatform::OnReportScoreResult(bool ok, const GameZelmoBridge::ReportScoreResult*) {
    // The slot is emptied before the call: a report made from inside done would otherwise find the
    // old callback still waiting and answer it again with false.
    rf::SocialDone done = std::exchange(pendingReportCallback_, nullptr);
    if (done) done(ok);
}

void SocialZelmoPlatform::ShowLeaderboardUI() {
    LeaderboardPanelZelmo::ShowLeaderboardPanel();
}

void SocialZelmoPlatform::ShowAchievementsUI() {
    throw rf::SocialNotImplemented();
}
void SocialZelmoPlatform::LoadFriends(rf::LocalUser&, rf::SocialDone) {
    throw rf::SocialNotImplemented();
}
void SocialZelmoPlatform::LoadScores(rf::Leaderboard&, rf::SocialDone) {
    throw rf::SocialNotImplemented();
}
bool SocialZelmoPlatform::GetLoading(const rf::Leaderboard&) {
    throw rf::SocialNotImplemented();
}
void SocialZelmoPlatform::LoadAchievements(std::function<void(rf::AchievementList)>) {
    throw rf::SocialNotImplemented();
}
std::shared_ptr<rf::Achievement> SocialZelmoPlatform::CreateAchievement() {
    throw rf::SocialNotImplemented();
}
std::shared_ptr<rf::Leaderboard> SocialZelmoPlatform::CreateLeaderboard() {
    throw rf::SocialNotImplemented();
}
void SocialZelmoPlatform::ReportProgress(const std::string&, double, rf::SocialDone) {
    throw rf::SocialNotImplemented();
}
void SocialZelmoPlatform::LoadScores(const std::string&, rf::ScoresLoaded) {
    throw rf::SocialNotImplemented();
}
void SocialZelmoPlatform::LoadUsers(const std::vector<std::string>&,
                                    std::function<void(rf::UserProfiles)>) {
    throw rf::SocialNotImplemented();
}
void SocialZelmoPlatform::LoadAchievementDescriptions(
    std::function<void(rf::AchievementDescriptionList)>) {
    throw rf::SocialNotImplemented();
}

}  // namespace ringfall
