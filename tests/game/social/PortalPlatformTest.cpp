/*
 * Plays the host page for the portal's social platform: sign-in subscribes the platform to the
 * bridge's score and ranking callbacks, a score report goes out as a recorded page call, and
 * Answer feeds a reply back through the bridge to the pending report's callback. The callback
 * lists are static, so subscriptions can be checked without the platform. A report is answered by
 * the page only if Authenticate came first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlatformSystem.h"
#include "game/social/portal/GameZelmoBridge.h"
#include "game/social/portal/SocialZelmoPlatform.h"
#include "support/TestEngine.h"

using namespace ringfall;
using Bridge = GameZelmoBridge;

namespace {

class PortalPlatformTest : public ::testing::Test {
protected:
    PortalPlatformTest()
        : page(rf::PlatformSystem::Get().UseRecorders().page),
          platform(rf::GameObject::Create("Portal").AddComponent<SocialZelmoPlatform>()) {}

    // Success is code 10000 with data; failure is another code without data. The handler runs the
    // callbacks before it returns, so no frame step is needed between an answer and its check.
    void Answer(bool ok) {
        Bridge::HandleReportScoreAnswer(ok ? R"({"code":10000,"data":{"rank":3,"score":9}})"
                                           : R"({"code":500})");
    }

    // Members are built in this order: the engine must exist before the recorders are fetched and
    // the Portal object is created.
    rf::test::TestEngine t;
    rf::RecordingHostPage& page;
    SocialZelmoPlatform& platform;
    std::vector<std::string> got;
};

}  // namespace

TEST_F(PortalPlatformTest, AuthenticateSubscribesOnceAndAnswersHello) {
    auto user = platform.GetLocalUser();
    platform.Authenticate(*user, [&](bool ok, const std::string& message) {
        got.push_back(std::to_string(ok) + message);
        // Both subscriptions exist by the time the callback runs.
        EXPECT_EQ(Bridge::getRankingCallback().Count(), 1u);
        EXPECT_EQ(Bridge::reportScoreCallback().Count(), 1u);
    });
    platform.Authenticate(*user, [&](bool ok) { got.push_back(std::to_string(ok)); });
    // std::to_string(true) is "1", so the two-argument callback yields "1Hello" and the
    // one-argument callback "1". Both ran before Authenticate returned.
    EXPECT_EQ(got, (std::vector<std::string>{"1Hello", "1"}));
    EXPECT_EQ(Bridge::reportScoreCallback().Count(), 1u);

    int calls = 0;
    platform.ReportScore(42, "board", [&](bool ok) {
        ++calls;
        EXPECT_TRUE(ok);
    });
    // Only the score crosses to the page, not the board name. The int64_t matters because recorded
    // arguments are compared by type as well as by value.
    EXPECT_EQ(page.Calls().back(), (rf::PageCall{"reportScore", {std::int64_t{42}}}));
    Answer(true);
    Answer(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(PortalPlatformTest, ReplacedReportIsAnsweredFalseFirst) {
    platform.Authenticate(*platform.GetLocalUser(), rf::SocialDone{});
    platform.ReportScore(1, "", [&](bool ok) { got.push_back("first " + std::to_string(ok)); });
    platform.ReportScore(2, "", [&](bool ok) { got.push_back("second " + std::to_string(ok)); });
    // The second report has already answered the first with false, before any page reply, so the
    // replaced callback is not left waiting.
    EXPECT_EQ(got, std::vector<std::string>{"first 0"});
    Answer(false);
    EXPECT_EQ(got, (std::vector<std::string>{"first 0", "second 0"}));
    // A callback that reports again keeps its own new callback.
    platform.ReportScore(3, "", [&](bool) {
        platform.ReportScore(4, "", [&](bool ok) { got.push_back("again " + std::to_string(ok)); });
    });
    Answer(true);
    // Report 3's callback has filed report 4 from inside the answer. Report 4 must still be
    // pending, so the platform may not clear the pending callback after running the old one; the
    // next answer then arrives as "again 1".
    EXPECT_TRUE(platform.HasPendingReport());
    Answer(true);
    EXPECT_EQ(got.back(), "again 1");
}

TEST_F(PortalPlatformTest, WithoutAuthenticateTheReportWaits) {
    bool called = false;
    // Reporting does not subscribe the platform by itself, so the answer below finds an empty list
    // and the callback stays uncalled.
    platform.ReportScore(5, "", [&](bool) { called = true; });
    Answer(true);  // nobody listens: the page console hears of it
    EXPECT_FALSE(called);
    EXPECT_EQ(std::get<std::string>(page.Calls().back().args[0]), "null report score callback");
}

TEST_F(PortalPlatformTest, DestroyedPlatformLetsGo) {
    platform.Authenticate(*platform.GetLocalUser(), rf::SocialDone{});
    rf::Destroy(&platform.GetGameObject());
    // After this step platform refers to a destroyed component, so only the bridge is asked below.
    t.Step();
    EXPECT_TRUE(Bridge::reportScoreCallback().Empty());
    EXPECT_TRUE(Bridge::getRankingCallback().Empty());
}

TEST_F(PortalPlatformTest, UnsupportedOperationsThrowAndNeverCallBack) {
    bool called = false;
    auto done = [&](bool) { called = true; };
    auto& user = *platform.GetLocalUser();
    EXPECT_THROW(platform.ShowAchievementsUI(), rf::SocialNotImplemented);
    EXPECT_THROW(platform.LoadFriends(user, done), rf::SocialNotImplemented);
    rf::PlainLeaderboard board;
    EXPECT_THROW(platform.LoadScores(board, done), rf::SocialNotImplemented);
    EXPECT_THROW(platform.GetLoading(board), rf::SocialNotImplemented);
    EXPECT_THROW(platform.CreateLeaderboard(), rf::SocialNotImplemented);
    EXPECT_THROW(platform.CreateAchievement(), rf::SocialNotImplemented);
    EXPECT_THROW(platform.ReportProgress("a", 1.0, done), rf::SocialNotImplemented);
    EXPECT_THROW(platform.LoadScores("id", [&](auto) { called = true; }), rf::SocialNotImplemented);
    EXPECT_THROW(platform.LoadUsers({}, [&](auto) { called = true; }), rf::SocialNotImplemented);
    EXPECT_THROW(platform.LoadAchievements([&](auto) { called = true; }), rf::SocialNotImplemented);
    EXPECT_THROW(platform.LoadAchievementDescriptions([&](auto) { called = true; }),
                 rf::SocialNotImplemented);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.log().Contains("not implemented"));
}

TEST_F(PortalPlatformTest, LocalUserIsFixedAndShared) {
    SocialZelmoPlatform& other =
        rf::GameObject::Create("Other").AddComponent<SocialZelmoPlatform>();
    auto user = platform.GetLocalUser();
    // Equal pointers: platforms on different objects hand out one and the same user.
    EXPECT_EQ(user, other.GetLocalUser());
    EXPECT_EQ(user->UserName(), "Zelmo Player");
    EXPECT_EQ(user->Id(), "defaultZelmouser");
    EXPECT_TRUE(user->Authenticated());
    EXPECT_FALSE(user->Underage());
    EXPECT_FALSE(user->IsFriend());
    EXPECT_EQ(user->State(), rf::UserState::Online);
    EXPECT_EQ(user->Picture(), nullptr);
    EXPECT_TRUE(user->Friends().empty());
    std::string message;
    user->Authenticate([&](bool ok, const std::string& m) { message = ok ? m : "failed"; });
    EXPECT_EQ(message, "Hello");
    // Signing in through the user does not subscribe the platform.
    EXPECT_TRUE(Bridge::reportScoreCallback().Empty());
}
