#pragma once
// The social-platform interfaces: a platform with its local user, user profiles, leaderboards,
// scores and achievements; the default platform (a local placeholder without a service); and
// the slot that holds the process's active platform.

#include "engine/core/Object.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace rf {

struct Image;

/// The state of a user (the values the interfaces report).
enum class UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };
/// Whose scores a leaderboard covers.
enum class UserScope { Global = 0, FriendsOnly = 1 };
/// Which period a leaderboard covers.
enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };

/// A window of ranks: the first rank and the number of entries.
struct ScoreRange {
    int from = 0;
    int count = 0;

    bool operator==(const ScoreRange&) const = default;
};

/// The date of a score or a report.
using SocialTime = std::chrono::system_clock::time_point;

/// Raised by a platform operation that the platform does not support; its callback never runs.
class SocialNotImplemented : public std::logic_error {
public:
    SocialNotImplemented() : std::logic_error("not implemented by this social platform") {}
};

class UserProfile;
class Score;
class Achievement;
class AchievementDescription;

/// Profiles answered by a user query.
using UserProfiles = std::vector<std::shared_ptr<UserProfile>>;
/// Scores answered by a load, in rank order.
using ScoreList = std::vector<std::shared_ptr<Score>>;
/// Achievements answered by a load.
using AchievementList = std::vector<std::shared_ptr<Achievement>>;
/// Achievement descriptions answered by a load.
using AchievementDescriptionList = std::vector<std::shared_ptr<AchievementDescription>>;

/// Receives a success flag.
using SocialDone = std::function<void(bool ok)>;
/// Receives a success flag and a message (empty when there is none).
using SocialDoneWithMessage = std::function<void(bool ok, const std::string& message)>;
/// Receives loaded scores, or none when the load failed.
using ScoresLoaded = std::function<void(std::optional<ScoreList> scores)>;

/// A user as a platform shows them.
class UserProfile {
public:
    virtual ~UserProfile() = default;
    /// The name shown for the user.
    virtual std::string UserName() const = 0;
    /// The user's id on the platform.
    virtual std::string Id() const = 0;
    /// Whether the user is a friend of the local user.
    virtual bool IsFriend() const = 0;
    /// The user's state.
    virtual UserState State() const = 0;
    /// The user's picture; may be empty.
    virtual std::shared_ptr<const Image> Picture() const = 0;
};

/// The player on this device as a platform knows them.
class LocalUser : public UserProfile {
public:
    /// Signs the user in; the callback receives the outcome.
    virtual void Authenticate(SocialDone callback) = 0;
    /// Signs the user in; the callback receives the outcome and a message.
    virtual void Authenticate(SocialDoneWithMessage callback) = 0;
    /// Loads the user's friends; the callback receives the outcome.
    virtual void LoadFriends(SocialDone callback) = 0;
    /// The user's friends as loaded.
    virtual UserProfiles Friends() const = 0;
    /// Whether the user is signed in.
    virtual bool Authenticated() const = 0;
    /// Whether the user is under age.
    virtual bool Underage() const = 0;
};

/// One score on a leaderboard.
class Score {
public:
    virtual ~Score() = default;
    /// Reports this score to its leaderboard.
    virtual void ReportScore(SocialDone callback) = 0;
    /// The id of the score's leaderboard.
    virtual std::string LeaderboardId() const = 0;
    /// Sets the id of the score's leaderboard (a platform may ignore it).
    virtual void SetLeaderboardId(const std::string& id) = 0;
    /// The score's value.
    virtual std::int64_t Value() const = 0;
    /// Sets the score's value.
    virtual void SetValue(std::int64_t value) = 0;
    /// When the score was made.
    virtual SocialTime Date() const = 0;
    /// The value as it is shown.
    virtual std::string FormattedValue() const = 0;
    /// The id of the user the score belongs to.
    virtual std::string UserId() const = 0;
    /// The score's rank (from 1; a platform may answer 0 or less for no rank).
    virtual int Rank() const = 0;
};

/// A leaderboard: its settings and the scores last loaded.
class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    /// Limits the scores to these users (a platform may ignore it).
    virtual void SetUserFilter(const std::vector<std::string>& userIds) = 0;
    /// Loads the scores; the callback receives the outcome.
    virtual void LoadScores(SocialDone callback) = 0;
    /// Whether a load is running.
    virtual bool Loading() const = 0;
    /// The leaderboard's id; none when it has none.
    virtual std::optional<std::string> Id() const = 0;
    /// Sets the leaderboard's id.
    virtual void SetId(const std::string& id) = 0;
    /// Whose scores it covers.
    virtual UserScope GetUserScope() const = 0;
    /// Sets whose scores it covers.
    virtual void SetUserScope(UserScope scope) = 0;
    /// Which ranks it covers.
    virtual ScoreRange Range() const = 0;
    /// Sets which ranks it covers.
    virtual void SetRange(ScoreRange range) = 0;
    /// Which period it covers.
    virtual TimeScope GetTimeScope() const = 0;
    /// Sets which period it covers.
    virtual void SetTimeScope(TimeScope scope) = 0;
    /// The local user's score on it; may be empty.
    virtual std::shared_ptr<Score> LocalUserScore() const = 0;
    /// The number of scores it holds in all.
    virtual int MaxRange() const = 0;
    /// The scores loaded; none before a load.
    virtual std::optional<ScoreList> Scores() const = 0;
    /// The leaderboard's title.
    virtual std::string Title() const = 0;
};

/// An achievement's progress for the local user.
class Achievement {
public:
    virtual ~Achievement() = default;
    /// Reports the progress; the callback receives the outcome.
    virtual void ReportProgress(SocialDone callback) = 0;
    /// The achievement's id.
    virtual std::string Id() const = 0;
    /// Sets the achievement's id.
    virtual void SetId(const std::string& id) = 0;
    /// Progress from 0 to 100.
    virtual double PercentCompleted() const = 0;
    /// Sets the progress.
    virtual void SetPercentCompleted(double percent) = 0;
    /// Whether it is completed.
    virtual bool Completed() const = 0;
    /// Whether it is hidden until earned.
    virtual bool Hidden() const = 0;
    /// When progress was last reported.
    virtual SocialTime LastReportedDate() const = 0;
};

/// What an achievement is, as the platform describes it.
class AchievementDescription {
public:
    virtual ~AchievementDescription() = default;
    /// The achievement's id.
    virtual std::string Id() const = 0;
    /// Its title.
    virtual std::string Title() const = 0;
    /// Its picture; may be empty.
    virtual std::shared_ptr<const Image> Picture() const = 0;
    /// The text shown once it is earned.
    virtual std::string AchievedDescription() const = 0;
    /// The text shown before.
    virtual std::string UnachievedDescription() const = 0;
    /// Whether it is hidden until earned.
    virtual bool Hidden() const = 0;
    /// Its points.
    virtual int Points() const = 0;
};

/// A social platform: sign-in, scores, leaderboards and achievements.
class SocialPlatform {
public:
    virtual ~SocialPlatform() = default;
    /// The local user; may be empty (for instance before the platform is ready).
    virtual std::shared_ptr<LocalUser> GetLocalUser() = 0;
    /// Reports a score to the leaderboard of the id.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             SocialDone callback) = 0;
    /// Opens the platform's achievements view.
    virtual void ShowAchievementsUI() = 0;
    /// Signs a user in.
    virtual void Authenticate(LocalUser& user, SocialDone callback) = 0;
    /// Signs a user in, with a message.
    virtual void Authenticate(LocalUser& user, SocialDoneWithMessage callback) = 0;
    /// Loads a user's friends.
    virtual void LoadFriends(LocalUser& user, SocialDone callback) = 0;
    /// Loads a leaderboard's scores.
    virtual void LoadScores(Leaderboard& board, SocialDone callback) = 0;
    /// Whether a leaderboard's load is running.
    virtual bool GetLoading(const Leaderboard& board) = 0;
    /// Loads the local user's achievements.
    virtual void LoadAchievements(std::function<void(AchievementList)> callback) = 0;
    /// Makes a new achievement object.
    virtual std::shared_ptr<Achievement> CreateAchievement() = 0;
    /// Opens the platform's leaderboard view.
    virtual void ShowLeaderboardUI() = 0;
    /// Makes a new leaderboard object.
    virtual std::shared_ptr<Leaderboard> CreateLeaderboard() = 0;
    /// Reports progress of an achievement.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                SocialDone callback) = 0;
    /// Loads the scores of the leaderboard of an id.
    virtual void LoadScores(const std::string& leaderboardId, ScoresLoaded callback) = 0;
    /// Loads the profiles of users by id.
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(UserProfiles)> callback) = 0;
    /// Loads the descriptions of the achievements.
    virtual void LoadAchievementDescriptions(
        std::function<void(AchievementDescriptionList)> callback) = 0;
};

/// A score held as plain values; reporting it goes nowhere (answers false).
class PlainScore : public Score {
public:
    PlainScore() = default;
    /// A score with its values.
    PlainScore(std::string leaderboardId, std::string userId, std::int64_t value, int rank,
               SocialTime date = SocialTime{});

    void ReportScore(SocialDone callback) override;
    std::string LeaderboardId() const override { return leaderboardId_; }
    void SetLeaderboardId(const std::string& id) override { leaderboardId_ = id; }
    std::int64_t Value() const override { return value_; }
    void SetValue(std::int64_t value) override { value_ = value; }
    SocialTime Date() const override { return date_; }
    std::string FormattedValue() const override { return std::to_string(value_); }
    std::string UserId() const override { return userId_; }
    int Rank() const override { return rank_; }

private:
    std::string leaderboardId_;
    std::string userId_;
    std::int64_t value_ = 0;
    int rank_ = 0;
    SocialTime date_{};
};

/// A leaderboard held as plain values that never loads scores (a platform without a service).
class PlainLeaderboard : public Leaderboard {
public:
    void SetUserFilter(const std::vector<std::string>&) override {}
    void LoadScores(SocialDone callback) override;
    bool Loading() const override { return false; }
    std::optional<std::string> Id() const override { return id_; }
    void SetId(const std::string& id) override { id_ = id; }
    UserScope GetUserScope() const override { return userScope_; }
    void SetUserScope(UserScope scope) override { userScope_ = scope; }
    ScoreRange Range() const override { return range_; }
    void SetRange(ScoreRange range) override { range_ = range; }
    TimeScope GetTimeScope() const override { return timeScope_; }
    void SetTimeScope(TimeScope scope) override { timeScope_ = scope; }
    std::shared_ptr<Score> LocalUserScore() const override { return nullptr; }
    int MaxRange() const override { return 0; }
    std::optional<ScoreList> Scores() const override { return std::nullopt; }
    std::string Title() const override { return {}; }

private:
    std::optional<std::string> id_;
    UserScope userScope_ = UserScope::Global;
    ScoreRange range_{};
    TimeScope timeScope_ = TimeScope::Today;
};

/// An achievement held as plain values; reporting it goes nowhere (answers false).
class PlainAchievement : public Achievement {
public:
    void ReportProgress(SocialDone callback) override;
    std::string Id() const override { return id_; }
    void SetId(const std::string& id) override { id_ = id; }
    double PercentCompleted() const override { return percent_; }
    void SetPercentCompleted(double percent) override { percent_ = percent; }
    bool Completed() const override { return percent_ >= 100.0; }
    bool Hidden() const override { return false; }
    SocialTime LastReportedDate() const override { return SocialTime{}; }

private:
    std::string id_;
    double percent_ = 0;
};

/// The default platform's local user: always there, signed in at once on request.
class DefaultLocalUser : public LocalUser {
public:
    /// The name it shows.
    static constexpr const char* kUserName = "Player";
    /// Its id.
    static constexpr const char* kUserId = "local";

    std::string UserName() const override { return kUserName; }
    std::string Id() const override { return kUserId; }
    bool IsFriend() const override { return false; }
    UserState State() const override { return UserState::Online; }
    std::shared_ptr<const Image> Picture() const override { return nullptr; }
    void Authenticate(SocialDone callback) override;
    void Authenticate(SocialDoneWithMessage callback) override;
    void LoadFriends(SocialDone callback) override;
    UserProfiles Friends() const override { return {}; }
    bool Authenticated() const override { return authenticated_; }
    bool Underage() const override { return false; }

private:
    bool authenticated_ = false;
};

/// The engine's default platform: a local placeholder with no service behind it. Sign-in
/// succeeds at once; reports and loads fail at once; the views only log that they are not
/// available. Callbacks run inside the call.
class DefaultSocialPlatform : public SocialPlatform {
public:
    /// Makes the platform with its local user.
    DefaultSocialPlatform();

    std::shared_ptr<LocalUser> GetLocalUser() override { return user_; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     SocialDone callback) override;
    void ShowAchievementsUI() override;
    void Authenticate(LocalUser& user, SocialDone callback) override;
    void Authenticate(LocalUser& user, SocialDoneWithMessage callback) override;
    void LoadFriends(LocalUser& user, SocialDone callback) override;
    void LoadScores(Leaderboard& board, SocialDone callback) override;
    bool GetLoading(const Leaderboard&) override { return false; }
    void LoadAchievements(std::function<void(AchievementList)> callback) override;
    std::shared_ptr<Achievement> CreateAchievement() override;
    void ShowLeaderboardUI() override;
    std::shared_ptr<Leaderboard> CreateLeaderboard() override;
    void ReportProgress(const std::string& achievementId, double progress,
                        SocialDone callback) override;
    void LoadScores(const std::string& leaderboardId, ScoresLoaded callback) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(UserProfiles)> callback) override;
    void LoadAchievementDescriptions(
        std::function<void(AchievementDescriptionList)> callback) override;

private:
    std::shared_ptr<DefaultLocalUser> user_;
};

/// The one active social platform of the process: the default platform until another is made
/// active. A platform that is a component stays active only while its object lives.
class SocialSlot {
public:
    /// Makes the slot with the default platform active.
    SocialSlot();

    /// The active platform.
    SocialPlatform& Active();
    /// Makes a platform active; an empty one makes the default active again.
    void Activate(std::shared_ptr<SocialPlatform> platform);
    /// Makes a platform that is also an engine object (a component) active, watched by its
    /// handle: once the object is destroyed the default platform answers again.
    template <class T>
    requires std::is_base_of_v<Object, T> && std::is_base_of_v<SocialPlatform, T>
    void Activate(T& platform) { ActivateWatched(platform, platform.Life()); }
    /// True while the default platform is the active one.
    bool IsDefaultActive();
    /// The default platform.
    DefaultSocialPlatform& Default() { return *default_; }

private:
    void ActivateWatched(SocialPlatform& platform, std::shared_ptr<LifeBlock> life);

    std::shared_ptr<DefaultSocialPlatform> default_;
    std::shared_ptr<SocialPlatform> owned_;
    SocialPlatform* watched_ = nullptr;
    std::shared_ptr<LifeBlock> watchedLife_;
};

}  // namespace rf
