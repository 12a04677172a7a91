#pragma once
// The dreamlo platform's answers to the engine's social interfaces: its local user, a
// leaderboard over one board component, and a score over one board entry.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Image.h"
#include "engine/core/Object.h"
#include "engine/platform/Social.h"
#include "game/social/dreamlo/DreamloBoardText.h"

namespace ringfall {

class DreamloLeaderBoard;

/// A dreamlo player: a name, the id the boards carry, and the icon of the id's sub-platform.
/// Always signed in.
class DreamloLocalUser : public rf::LocalUser {
public:
    std::string playerName;
    std::string playerId;
    std::shared_ptr<const rf::Image> image;

    /// The name as an interface may show it (escaped and capped: it may come from a board).
    std::string ShownName() const;

    void Authenticate(rf::SocialDone callback) override;
    void Authenticate(rf::SocialDoneWithMessage callback) override;
    void LoadFriends(rf::SocialDone callback) override;
    rf::UserProfiles Friends() const override { return {}; }
    bool Authenticated() const override { return true; }
    bool Underage() const override { return false; }
    std::string UserName() const override { return playerName; }
    std::string Id() const override { return playerId; }
    bool IsFriend() const override { return false; }
    rf::UserState State() const override { return rf::UserState::Online; }
    std::shared_ptr<const rf::Image> Picture() const override { return image; }
};

/// One entry of a board answer with its rank, as a score of the engine's interface.
class DreamloSocialScore : public rf::Score {
public:
    static constexpr const char* kReportHereText = "Should Call DreamloSocialPlatform.ReportScore";

    /// A score of a board's entry at a rank (from 1; -1 and -2 for placeholders).
    DreamloSocialScore(std::string boardId, DreamloScoreEntry entry, int rank);

    /// The composite format of FormattedValue; "{0}" is the score.
    std::string valueFormat = "{0}";

    /// A copy of the entry.
    DreamloScoreEntry Entry() const { return entry_; }
    /// The entry's date as read; none when its text is no date.
    std::optional<rf::DateTime> LocalDate() const { return date_; }

    /// Scores are reported through the platform: this only logs a warning.
    void ReportScore(rf::SocialDone callback) override;
    std::string LeaderboardId() const override { return boardId_; }
    void SetLeaderboardId(const std::string&) override {}
    std::int64_t Value() const override { return entry_.score; }
    /// Keeps the low 32 bits.
    void SetValue(std::int64_t value) override;
    /// The entry's date; the epoch when its text is no date.
    rf::SocialTime Date() const override;
    std::string FormattedValue() const override;
    std::string UserId() const override { return entry_.playerName; }
    int Rank() const override { return rank_; }

private:
    DreamloScoreEntry entry_;
    int rank_;
    std::optional<rf::DateTime> date_;
    std::string boardId_;
};

/// A leaderboard of the engine's interface over one board component of the platform's object.
class DreamloSocialLeaderboard : public rf::Leaderboard {
public:
    static constexpr const char* kNotConfigText = "Dreamlo Leaderboard Not Config:{0}";
    /// Rank of the placeholder score when the board holds no answer, and when the player is
    /// not on it.
    static constexpr int kNoAnswerRank = -1;
    static constexpr int kNotListedRank = -2;

    /// Without a board: bind one by SetId.
    DreamloSocialLeaderboard() = default;
    /// Over a board.
    explicit DreamloSocialLeaderboard(DreamloLeaderBoard& board);

    void SetUserFilter(const std::vector<std::string>&) override {}
    /// Loads through the platform; false at once without a board or platform.
    void LoadScores(rf::SocialDone callback) override;
    bool Loading() const override;
    std::optional<std::string> Id() const override;
    /// Binds the platform object's board of that code (the last one when several carry it).
    void SetId(const std::string& code) override;
    rf::UserScope GetUserScope() const override { return userScope_; }
    void SetUserScope(rf::UserScope scope) override { userScope_ = scope; }
    rf::ScoreRange Range() const override { return range_; }
    void SetRange(rf::ScoreRange range) override { range_ = range; }
    rf::TimeScope GetTimeScope() const override { return timeScope_; }
    void SetTimeScope(rf::TimeScope scope) override { timeScope_ = scope; }
    /// The local player's first entry on the board, or a placeholder of rank -1 (no answer)
    /// or -2 (not listed).
    std::shared_ptr<rf::Score> LocalUserScore() const override;
    /// Entries in the board's current answer (0 without one).
    int MaxRange() const override;
    /// Scores of the board's current answer, ranked in the service's order; none without one.
    std::optional<rf::ScoreList> Scores() const override;
    std::string Title() const override;

private:
    std::optional<std::vector<std::shared_ptr<DreamloSocialScore>>> BuildScores() const;

    rf::Ref<DreamloLeaderBoard> board_;
    rf::UserScope userScope_ = rf::UserScope::Global;
    rf::ScoreRange range_{};
    rf::TimeScope timeScope_ = rf::TimeScope::Today;
};

}  // namespace ringfall
