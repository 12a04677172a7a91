/*
 * Signs the player in, opens leaderboards and stores ranks, all through static state shared by the
 * whole class. SignIn hands the active platform's user one shared handler, which writes the flag
 * that IsAuthenticated reads. Opening a board by id depends on an action installed beforehand,
 * while cached ranks go straight to preferences and need neither a sign-in nor a platform.
 */
#include "game/social/SocialPlatformCenter.h"

#include "game/common/ManagerSingleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/Prefs.h"
#include "game/common/ProfilePrefs.h"

namespace ringfall {

RF_COMPONENT(SocialPlatformCenter) {
    t.Method("ShowLeaderboard", &SocialPlatformCenter::ShowLeaderboardById);
}

namespace {

// Both the store and the read of a rank build their key here, so they must keep agreeing: id
// "weekly" becomes "Leaderboard_weekly" before the profile scope is applied.
std::string RankingKey(const std::string& id) {
    return SaveProfile::ScopedKey(SocialPlatformCenter::kRankingKeyPrefix + id);
}

}  // namespace

void SocialPlatformCenter::Init() {
    InitManager(instance_, kObjectName);
}

rf::SocialPlatform& SocialPlatformCenter::ActivePlatform() {
    return rf::PlatformSystem::Get().Social().Active();
}

// One handler object serves every sign-in.
const rf::SocialDone& SocialPlatformCenter::SignInHandler() {
    // Captures nothing and writes only static members, so a late answer does not depend on any
    // component still existing.
    static const rf::SocialDone handler = [](bool ok) {
        authenticated_ = ok;
        rf::Log::Info(ok ? kLoginSuccessText : kLoginFailureText);
    };
    return handler;
}

void SocialPlatformCenter::SignIn() {
    std::shared_ptr<rf::LocalUser> user = ActivePlatform().GetLocalUser();
    if (!user) {
        rf::Log::Warning(kNoPlatformText);
        return;
    }
    user->Authenticate(SignInHandler());
}

void SocialPlatformCenter::ShowLeaderboard(const std::string& leaderboardId) {
    if (showLeaderboardWithIdAction_)
        showLeaderboardWithIdAction_(leaderboardId);
    else
        rf::Log::Info(kNoShowByIdText);
}

void SocialPlatformCenter::ShowLeaderboard() {
    ActivePlatform().ShowAchievementsUI();
}

void SocialPlatformCenter::ShowAchievementsUI() {
    ActivePlatform().ShowAchievementsUI();
}

void SocialPlatformCenter::SetShowLeaderboardWithIdAction(ShowLeaderboardWithIdAction action) {
    // The setter is an instance method, but the action it fills is static and serves the static
    // ShowLeaderboard.
    showLeaderboardWithIdAction_ = std::move(action);
}

void SocialPlatformCenter::CachePlayerRanking(const std::string& leaderboardId, std::int32_t rank) {
    rf::Prefs::SetInt(RankingKey(leaderboardId), rank);
}

std::int32_t SocialPlatformCenter::GetPlayerCachedRanking(const std::string& leaderboardId) {
    return rf::Prefs::GetInt(RankingKey(leaderboardId), 0);
}

void SocialPlatformCenter::ResetState() {
    instance_.Reset();
    authenticated_ = false;
    showLeaderboardWithIdAction_ = nullptr;
}

}  // namespace ringfall
