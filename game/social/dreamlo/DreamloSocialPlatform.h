#pragma once
// The social platform over the dreamlo service: the player's lasting identity, score reports,
// ranking loads of the board components on the same object, and the panel of a board.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/routine/Routine.h"
#include "engine/core/scene/Reflection.h"
#include "engine/platform/Social.h"
#include "game/social/dreamlo/CustomLeaderboardPanel.h"
#include "game/social/dreamlo/DreamloLeaderBoard.h"
#include "game/social/dreamlo/DreamloRecords.h"

namespace ringfall {

class SocialPlatformCenter;

/// Where a player id came from: the word before its first "_".
enum class SubPlatform : std::int32_t {
    Default = 0,
    Dreamlo = 1,
    GameCenter = 2,
    GamePlay = 3,
    GameOrlapp = 4,
};

/// The icon shown for players of one sub-platform.
struct SubPlatformImageEntry {
    SubPlatform platform = SubPlatform::Default;
    std::shared_ptr<rf::Image> image;

    static void Describe(rf::RecordBuilder<SubPlatformImageEntry>& b);
};

/// The dreamlo platform: one persistent object that carries this component and one
/// DreamloLeaderBoard per board, each known by its public code. The first instance stays; a
/// later one removes its own object.
class DreamloSocialPlatform : public rf::Component, public rf::SocialPlatform {
public:
    static constexpr const char* kPlayerIdKey = "DreamloPlayerId";
    static constexpr const char* kPlayerNameKey = "DreamloPlayerName";
    static constexpr const char* kPlayerNameLogText = "Dreamlo Player Name:{0}";
    static constexpr const char* kPanelResourcePath = "CustomLeaderboardCanvas";
    /// Longest wait for a board's answer, in unscaled seconds (a paused game still times out).
    static constexpr double kLoadWaitSeconds = 5.0;

    /// Serialized: icons per sub-platform, searched in order, with a Default entry as fallback.
    std::vector<SubPlatformImageEntry> subPlatformImageEntries;
    /// The panel template a board's leaderboard opens.
    std::string panelResourcePath = kPanelResourcePath;

    /// Receives a board's rows for the panel: ok, the rows in rank order, the own row or nullptr.
    using RankEntriesLoaded = CustomLeaderboardPanel::EntriesLoaded;

    /// The live platform, or nullptr.
    static DreamloSocialPlatform* Instance() { return instance_.Get(); }
    /// The stored player id ("" when none): "GamePlay_" and the device id on first start.
    static std::string PlayerId();
    /// The stored display name ("" when none).
    static std::string PlayerName();
    /// Stores a new display name.
    static void SetPlayerName(const std::string& name);
    /// The name published with a score: the signed-in user's of an active platform other than
    /// the engine's default placeholder, else PlayerName.
    static std::string PreferActiveSocialPlayerName();
    /// The sub-platform of a word, case-sensitive; Default for any other text.
    static SubPlatform ParsePlatform(std::string_view word);

    /// Keeps the first instance (persistent); a later one removes its object.
    void Awake() override;
    /// Registers the boards and makes or reads the player's identity.
    void Start() override;
    /// Ends the loads under way (their waits end with the routines).
    void OnDisable() override;

    /// The icon entry of a sub-platform, else the first Default entry, else nullptr.
    const SubPlatformImageEntry* GetPlatformEntry(SubPlatform platform) const;
    /// Makes this platform the engine's active social platform.
    void Activate();
    /// The registered board of an id, or nullptr.
    DreamloLeaderBoard* FindBoard(const std::string& id) const;
    /// The boards registered on the first frame, in component order.
    const std::vector<rf::Ref<DreamloLeaderBoard>>& Boards() const { return boardOrder_; }
    /// The local player's record (nullptr before the first frame).
    const std::shared_ptr<DreamloLocalUser>& LocalPlayer() const { return localPlayer_; }

    // The engine's social-platform interface. Achievements, friends and users are not
    // supported: those operations raise SocialNotImplemented and never call back.

    /// The local player (nullptr before the first frame).
    std::shared_ptr<rf::LocalUser> GetLocalUser() override { return localPlayer_; }
    /// Sends the low 32 bits of the score with the player id and the published name; callback
    /// with the service's answer (false at once for a missing board or a refused request).
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     rf::SocialDone callback) override;
    void ShowAchievementsUI() override;
    /// Answers true at once, whoever the user.
    void Authenticate(rf::LocalUser& user, rf::SocialDone callback) override;
    /// Answers true and no message at once.
    void Authenticate(rf::LocalUser& user, rf::SocialDoneWithMessage callback) override;
    void LoadFriends(rf::LocalUser& user, rf::SocialDone callback) override;
    /// Loads the leaderboard's board; callback(true) when a ranking arrived.
    void LoadScores(rf::Leaderboard& board, rf::SocialDone callback) override;
    /// True while a load of the leaderboard's board is under way.
    bool GetLoading(const rf::Leaderboard& board) override;
    void LoadAchievements(std::function<void(rf::AchievementList)> callback) override;
    std::shared_ptr<rf::Achievement> CreateAchievement() override;
    /// Opens the panel of the first registered board.
    void ShowLeaderboardUI() override;
    /// A leaderboard with no board yet (bind one with SetId).
    std::shared_ptr<rf::Leaderboard> CreateLeaderboard() override;
    void ReportProgress(const std::string& achievementId, double progress,
                        rf::SocialDone callback) override;
    /// Loads a board's ranking: scores ranked from 1 in the service's order (an empty list for
    /// an empty board), or none at once (empty id, no board, a load under way, refused) or
    /// when no answer came within the wait.
    void LoadScores(const std::string& leaderboardId, rf::ScoresLoaded callback) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(rf::UserProfiles)> callback) override;
    void LoadAchievementDescriptions(
        std::function<void(rf::AchievementDescriptionList)> callback) override;

    /// Opens the panel of a board by id (nothing for an unknown id).
    void ShowLeaderboardUI(const std::string& leaderboardId);
    /// True while a load of that board is under way.
    bool IsLoading(const std::string& leaderboardId) const;

    // The leaderboard panel of a board.

    /// Opens a new panel from panelResourcePath for a board and starts its load; nothing for a
    /// missing board. Returns the panel (nullptr when none opened).
    CustomLeaderboardPanel* ShowDreamloLeaderboard(DreamloLeaderBoard* board);
    /// Loads a board and hands its scores, as panel rows, to the completion (once).
    void LoadRankEntries(const rf::Ref<DreamloLeaderBoard>& board, RankEntriesLoaded completion);
    /// Turns loaded scores into rows: each row's user carries the entry's id, its published name
    /// (the stored name on the player's own rows) and its sub-platform's icon; the last row with
    /// the stored player id is the own row. No scores: completion(false, {}, nullptr).
    void ToRankEntries(const std::optional<rf::ScoreList>& scores,
                       const RankEntriesLoaded& completion) const;
    /// Stores a typed name as the player's name: trimmed, without control or direction
    /// characters, at most kMaxShownNameLength code points. False (nothing stored) when nothing
    /// is left of it.
    bool OnPlayerNameEdited(const std::string& name);

private:
    rf::Routine WaitForScores(rf::Ref<DreamloLeaderBoard> board, std::string id,
                              rf::ScoresLoaded callback);

    static inline rf::Ref<DreamloSocialPlatform> instance_;
    std::map<std::string, rf::Ref<DreamloLeaderBoard>> boardsById_;
    std::vector<rf::Ref<DreamloLeaderBoard>> boardOrder_;
    std::map<std::string, bool> loadingById_;
    std::shared_ptr<DreamloLocalUser> localPlayer_;
    bool duplicate_ = false;
};

/// Wires the centre's show-by-id action to the dreamlo platform and activates it. As a
/// component on the platform's object it does so on its first frame (making the centre first
/// when start-up has not).
class DreamloPlatformSetup : public rf::Component {
public:
    /// Installs the show-by-id action on the centre and activates the live dreamlo platform.
    static void Setup(SocialPlatformCenter& center);

    /// Runs Setup with the live centre.
    void Start() override;
};

}  // namespace ringfall

RF_ENUM_NAMES(ringfall::SubPlatform, {"Default", 0}, {"Dreamlo", 1}, {"GameCenter", 2},
              {"GamePlay", 3}, {"GameOrlapp", 4});
