/*
 * Checks the static front of the social system: one-time initialisation, sign-in, the leaderboard
 * action and the cached ranking. Init comes before SignIn, which goes to the default platform or
 * to the one DreamloPlatformSetup installs. Outcomes are read from the log, the sign-in state and
 * the stored preferences.
 */
#include "SocialFixture.h"
#include "engine/storage/Prefs.h"

using namespace ringfall;
using namespace ringfall::test;

namespace {
class SocialPlatformCenterTest : public SocialFixture {};
}  // namespace

TEST_F(SocialPlatformCenterTest, InitAndSignInOnTheDefaultPlatform) {
    // The fixture's ResetState leaves no instance behind from an earlier test.
    EXPECT_EQ(SocialPlatformCenter::Instance(), nullptr);
    SocialPlatformCenter::Init();
    SocialPlatformCenter::Init();
    EXPECT_EQ(t.log().Count("SocialPlatformCenter Inited"), 1);
    EXPECT_EQ(t.log().Count("SocialPlatformCenter Was Inited"), 1);
    ASSERT_NE(SocialPlatformCenter::Instance(), nullptr);
    EXPECT_EQ(SocialPlatformCenter::Instance()->GetGameObject().Name(), "SocialPlatformCenter");

    EXPECT_FALSE(SocialPlatformCenter::IsAuthenticated());
    SocialPlatformCenter::SignIn();
    EXPECT_TRUE(SocialPlatformCenter::IsAuthenticated());
    EXPECT_TRUE(t.log().Has("Social Login Success"));

    SocialPlatformCenter::ShowLeaderboard("any");
    EXPECT_TRUE(t.log().Has("Unsupport Show Leaderboard With Id"));
    std::string shown;
    // The action captures shown by reference, so it must not run after this test body ends.
    SocialPlatformCenter::Instance()->SetShowLeaderboardWithIdAction(
        [&](const std::string& id) { shown = id; });
    SocialPlatformCenter::ShowLeaderboard("board 7");
    EXPECT_EQ(shown, "board 7");
    SocialPlatformCenter::ShowAchievementsUI();  // the default platform only logs
}

TEST_F(SocialPlatformCenterTest, SignInBeforeThePlatformsFirstFrameFindsNoUser) {
    SocialPlatformCenter::Init();
    t.LoadScene(R"({"objects":[{"name":"P","components":[{"type":"DreamloSocialPlatform"}]}]})");
    DreamloPlatformSetup::Setup(*SocialPlatformCenter::Instance());
    SocialPlatformCenter::SignIn();
    EXPECT_TRUE(t.log().Has("No Social Platform Activated"));
    EXPECT_FALSE(SocialPlatformCenter::IsAuthenticated());
    // This frame is the only difference between the two sign-ins: it registers the platform's
    // user. The scene has no board, so sign-in does not depend on one.
    t.Step();
    SocialPlatformCenter::SignIn();
    EXPECT_TRUE(SocialPlatformCenter::IsAuthenticated());
}

TEST_F(SocialPlatformCenterTest, CachedRankingIsProfileScoped) {
    EXPECT_EQ(SocialPlatformCenter::GetPlayerCachedRanking("lb1"), 0);
    SocialPlatformCenter::CachePlayerRanking("lb1", 7);
    EXPECT_EQ(SocialPlatformCenter::GetPlayerCachedRanking("lb1"), 7);
    // The stored key is the profile name, a colon, "Leaderboard_" and the board id, which keeps
    // lb1 and lb2 apart.
    EXPECT_EQ(rf::Prefs::GetInt("Default:Leaderboard_lb1"), 7);
    EXPECT_EQ(SocialPlatformCenter::GetPlayerCachedRanking("lb2"), 0);
}
