/*
 * Answers social requests locally: results go to the callback before the call returns, through
 * Notify, which contains whatever the callback throws. Sign-in sets a flag on the local user,
 * while loads and reports change nothing. SocialSlot chooses the platform that callers reach,
 * preferring a live watched object, then an owned platform, then the default. Both ways of
 * activating clear the other's state, so at most one replacement is held at a time.
 */
#include "engine/platform/Social.h"

#include "engine/core/Log.h"

namespace rf {

namespace {

// Runs a platform callback; one that throws is logged and goes no further.
template <class F, class... A>
void Notify(const F& callback, A&&... args) {
    // Calling an empty std::function throws std::bad_function_call, so without this test an
    // omitted callback would be logged as an exception.
    if (!callback) return;
    try {
        callback(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Log::Exception("Social callback", e);
    } catch (...) {
        Log::ExceptionUnknown("Social callback");
    }
}

}  // namespace

PlainScore::PlainScore(std::string leaderboardId, std::string userId, std::int64_t value, int rank,
                       SocialTime date)
    : leaderboardId_(std::move(leaderboardId)),
      userId_(std::move(userId)),
      value_(value),
      rank_(rank),
      date_(date) {}

void PlainScore::ReportScore(SocialDone callback) {
    Notify(callback, false);
}

void PlainLeaderboard::LoadScores(SocialDone callback) {
    Notify(callback, false);
}

void PlainAchievement::ReportProgress(SocialDone callback) {
    Notify(callback, false);
}

void DefaultLocalUser::Authenticate(SocialDone callback) {
    // Set before the callback runs, so a callback that reads Authenticated() already sees true.
    authenticated_ = true;
    Notify(callback, true);
}

void DefaultLocalUser::Authenticate(SocialDoneWithMessage callback) {
    authenticated_ = true;
    Notify(callback, true, std::string());
}

void DefaultLocalUser::LoadFriends(SocialDone callback) {
    Notify(callback, false);
}

DefaultSocialPlatform::DefaultSocialPlatform() : user_(std::make_shared<DefaultLocalUser>()) {}

void DefaultSocialPlatform::ReportScore(std::int64_t, const std::string&, SocialDone callback) {
    Log::Info("Social: no platform service to report a score to");
    Notify(callback, false);
}

void DefaultSocialPlatform::ShowAchievementsUI() {
    Log::Info("Social: achievements view not available");
}

void DefaultSocialPlatform::Authenticate(LocalUser& user, SocialDone callback) {
    // The outcome is decided by the user passed in, which need not be this platform's own user_.
    user.Authenticate(std::move(callback));
}

void DefaultSocialPlatform::Authenticate(LocalUser& user, SocialDoneWithMessage callback) {
    user.Authenticate(std::move(callback));
}

void DefaultSocialPlatform::LoadFriends(LocalUser&, SocialDone callback) {
    Notify(callback, false);
}

void DefaultSocialPlatform::LoadScores(Leaderboard&, SocialDone callback) {
    Notify(callback, false);
}

void DefaultSocialPlatform::LoadAchievements(std::function<void(AchievementList)> callback) {
    Notify(callback, AchievementList{});
}

std::shared_ptr<Achievement> DefaultSocialPlatform::CreateAchievement() {
    return std::make_shared<PlainAchievement>();
}

void DefaultSocialPlatform::ShowLeaderboardUI() {
    Log::Info("Social: leaderboard view not available");
}

std::shared_ptr<Leaderboard> DefaultSocialPlatform::CreateLeaderboard() {
    return std::make_shared<PlainLeaderboard>();
}

void DefaultSocialPlatform::ReportProgress(const std::string&, double, SocialDone callback) {
    Notify(callback, false);
}

void DefaultSocialPlatform::LoadScores(const std::string&, ScoresLoaded callback) {
    // An empty optional says the load failed; an empty list would say it succeeded with no scores.
    Notify(callback, std::optional<ScoreList>{});
}

void DefaultSocialPlatform::LoadUsers(const std::vector<std::string>&,
                                      std::function<void(UserProfiles)> callback) {
    Notify(callback, UserProfiles{});
}

void DefaultSocialPlatform::LoadAchievementDescriptions(
    std::function<void(AchievementDescriptionList)> callback) {
    Notify(callback, AchievementDescriptionList{});
}

SocialSlot::SocialSlot() : default_(std::make_shared<DefaultSocialPlatform>()) {}

SocialPlatform& SocialSlot::Active() {
    if (watched_ != nullptr) {
        // The life block is checked before the raw pointer is dereferenced, because the slot
        // doesn't own the watched object. A null block counts as dead.
        if (watchedLife_ && watchedLife_->alive) return *watched_;
        watched_ = nullptr;
        watchedLife_.reset();
    }
    if (owned_) return *owned_;
    return *default_;
}

bool SocialSlot::IsDefaultActive() {
    // Going through Active() first drops a watched platform that has died, so the answer is then
    // true.
    return &Active() == default_.get();
}

void SocialSlot::Activate(std::shared_ptr<SocialPlatform> platform) {
    watched_ = nullptr;
    watchedLife_.reset();
    owned_ = std::move(platform);
}

void SocialSlot::ActivateWatched(SocialPlatform& platform, std::shared_ptr<LifeBlock> life) {
    // Releasing the owned platform here means the default, not an earlier platform, answers once
    // the watched object dies.
    owned_.reset();
    watched_ = &platform;
    watchedLife_ = std::move(life);
}

}  // namespace rf
