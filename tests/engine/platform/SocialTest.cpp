/*
 * Checks the slot that holds the active social platform, and the default platform that answers
 * without a service behind it. An activated platform replaces the default until null is activated.
 * The default runs its callbacks before the request returns, so the tests can read the answers
 * right away without an engine or a frame. Signing in the local user succeeds, while reports and
 * loads fail or come back empty.
 */
#include "engine/platform/Social.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

// A platform that supports nothing, as a stand-in for one a game makes active.
class RefusingPlatform : public DefaultSocialPlatform {
public:
    std::shared_ptr<LocalUser> GetLocalUser() override { return nullptr; }
    // This override hides the leaderboard overload when called on this class directly; the test
    // calls through the base interface, where both stay visible.
    void LoadScores(const std::string&, ScoresLoaded) override { throw SocialNotImplemented(); }
};

TEST(Social, DefaultPlatformIsActiveUntilAnotherIsMadeActive) {
    SocialSlot slot;
    EXPECT_TRUE(slot.IsDefaultActive());
    EXPECT_EQ(&slot.Active(), &slot.Default());
    auto other = std::make_shared<RefusingPlatform>();
    slot.Activate(other);
    EXPECT_FALSE(slot.IsDefaultActive());
    EXPECT_EQ(&slot.Active(), other.get());
    EXPECT_EQ(slot.Active().GetLocalUser(), nullptr);
    EXPECT_THROW(slot.Active().LoadScores("board", {}), SocialNotImplemented);
    // Null is the way back to the default; it does not leave the slot empty.
    slot.Activate(nullptr);
    EXPECT_TRUE(slot.IsDefaultActive());
}

TEST(Social, DefaultLocalUserSignsInAtOnce) {
    DefaultSocialPlatform platform;
    std::shared_ptr<LocalUser> user = platform.GetLocalUser();
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(user->Authenticated());
    std::vector<std::string> answers;
    user->Authenticate([&](bool ok) { answers.push_back(ok ? "ok" : "fail"); });
    // Signing in through the platform also passes a message, which is empty on success, hence
    // "ok[]"; the user's own version gives only the flag.
    platform.Authenticate(*user, [&](bool ok, const std::string& message) {
        answers.push_back(std::string(ok ? "ok" : "fail") + "[" + message + "]");
    });
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok[]"}));
    EXPECT_TRUE(user->Authenticated());
    EXPECT_EQ(user->UserName(), DefaultLocalUser::kUserName);
    EXPECT_EQ(user->State(), UserState::Online);
    EXPECT_FALSE(user->Underage());
    EXPECT_TRUE(user->Friends().empty());
}

TEST(Social, DefaultPlatformAnswersEveryRequestAtOnceAsWithoutAService) {
    DefaultSocialPlatform platform;
    LogCapture log;
    std::vector<std::string> answers;
    auto flag = [&](const char* what) {
        // The name is captured by value because the callback outlives this call, while the list of
        // answers is shared by reference.
        return
            [&answers, what](bool ok) { answers.push_back(std::string(what) + (ok ? "+" : "-")); };
    };
    platform.ReportScore(100, "board", flag("report"));
    std::shared_ptr<Leaderboard> board = platform.CreateLeaderboard();
    ASSERT_NE(board, nullptr);
    board->SetId("board");
    platform.LoadScores(*board, flag("loadBoard"));
    board->LoadScores(flag("boardLoad"));
    platform.LoadFriends(*platform.GetLocalUser(), flag("friends"));
    platform.ReportProgress("ach", 50, flag("progress"));
    // The check inside the callback would say nothing if the callback never ran, so this flag
    // proves that it did. Missing scores are reported as no list at all, not as an empty one.
    bool scoresCalled = false;
    platform.LoadScores("board", [&](std::optional<ScoreList> scores) {
        scoresCalled = true;
        EXPECT_FALSE(scores.has_value());
    });
    platform.LoadUsers({"a"}, [&](UserProfiles users) { EXPECT_TRUE(users.empty()); });
    platform.LoadAchievements([&](AchievementList list) { EXPECT_TRUE(list.empty()); });
    platform.ShowAchievementsUI();
    platform.ShowLeaderboardUI();

    EXPECT_EQ(answers, (std::vector<std::string>{"report-", "loadBoard-", "boardLoad-", "friends-",
                                                 "progress-"}));
    EXPECT_TRUE(scoresCalled);
    // The load has already ended inside the call, so the board is no longer loading, and its
    // scores stay unset after the failure.
    EXPECT_FALSE(platform.GetLoading(*board));
    EXPECT_EQ(board->Id(), "board");
    EXPECT_FALSE(board->Scores().has_value());
    EXPECT_TRUE(log.Has("Social: achievements view not available"));
    EXPECT_TRUE(log.Has("Social: leaderboard view not available"));
    EXPECT_NE(platform.CreateAchievement(), nullptr);
}

TEST(Social, ACallbackThatThrowsIsLoggedNotPassedOn) {
    DefaultSocialPlatform platform;
    LogCapture log;
    // The callback runs inside Authenticate, so without a catch there its exception would come out
    // at the caller.
    EXPECT_NO_THROW(
        platform.GetLocalUser()->Authenticate([](bool) { throw std::runtime_error("handler"); }));
    EXPECT_EQ(log.CountLevel(LogLevel::Exception), 1);
}

TEST(Social, PlainScoreHoldsItsValues) {
    PlainScore score("board", "user-1", -7, 3);
    EXPECT_EQ(score.Value(), -7);
    EXPECT_EQ(score.FormattedValue(), "-7");
    EXPECT_EQ(score.Rank(), 3);
    EXPECT_EQ(score.UserId(), "user-1");
    score.SetValue(5);
    EXPECT_EQ(score.Value(), 5);
    // Starts as true, so the false below can only come from the callback.
    bool reported = true;
    score.ReportScore([&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace rf
