#pragma once
// The social layer's entry point: signs the player in on the active platform, opens
// leaderboards, and keeps a cached rank per leaderboard.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Social.h"

namespace ringfall {

/// Process-wide social entry on a persistent object "SocialPlatformCenter". It owns no
/// platform: it works on whichever the engine holds active.
class SocialPlatformCenter : public rf::Component {
public:
    static constexpr const char* kObjectName = "SocialPlatformCenter";
    static constexpr const char* kNoPlatformText = "No Social Platform Activated";
    static constexpr const char* kLoginSuccessText = "Social Login Success";
    static constexpr const char* kLoginFailureText = "Social Login Failure";
    // "Unsupport" spelt so because readers of the log rely on the line as it stands.
    static constexpr const char* kNoShowByIdText = "Unsupport Show Leaderboard With Id";
    static constexpr const char* kRankingKeyPrefix = "Leaderboard_";

    /// Runs with a leaderboard id to open that leaderboard.
    using ShowLeaderboardWithIdAction = std::function<void(const std::string& id)>;

    /// Makes the persistent object once; a later call only logs.
    static void Init();
    /// The live centre, or nullptr before Init (or once its object is gone).
    static SocialPlatformCenter* Instance() { return instance_.Get(); }
    /// Signs the active platform's local user in; the outcome lands in IsAuthenticated.
    static void SignIn();
    /// The outcome of the latest sign-in (false before one).
    static bool IsAuthenticated() { return authenticated_; }
    /// Runs the installed show-by-id action with the id (an information line without one).
    static void ShowLeaderboard(const std::string& leaderboardId);
    /// Opens the active platform's achievements view.
    static void ShowLeaderboard();
    /// Opens the active platform's achievements view.
    static void ShowAchievementsUI();
    /// Installs the show-by-id action (replacing an earlier one).
    void SetShowLeaderboardWithIdAction(ShowLeaderboardWithIdAction action);
    /// The named operation "ShowLeaderboard": ShowLeaderboard with the id, so that a scene can
    /// bind it on any object that carries this component.
    void ShowLeaderboardById(std::string leaderboardId) { ShowLeaderboard(leaderboardId); }
    /// Stores a rank for a leaderboard under the profile-scoped key "Leaderboard_" + id.
    static void CachePlayerRanking(const std::string& leaderboardId, std::int32_t rank);
    /// The stored rank of a leaderboard, 0 when none.
    static std::int32_t GetPlayerCachedRanking(const std::string& leaderboardId);
    /// The active social platform of the running engine.
    static rf::SocialPlatform& ActivePlatform();
    /// Forgets the class-wide state, as a new process would start (for tests).
    static void ResetState();

private:
    static const rf::SocialDone& SignInHandler();

    static inline rf::Ref<SocialPlatformCenter> instance_;
    static inline bool authenticated_ = false;
    static inline ShowLeaderboardWithIdAction showLeaderboardWithIdAction_;
};

}  // namespace ringfall
