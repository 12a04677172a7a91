/*
 * Checks the records through which the game sees a board: a leaderboard object, its scores and the
 * local user. The leaderboard shows whatever answer its board currently holds, so the tests seed
 * the server, call Read and ask the same object again. The score and user records are tested
 * alone, without engine or server.
 */
#include "SocialFixture.h"
#include "game/common/ShownText.h"
#include "game/social/TimeUtility.h"

using namespace ringfall;
using namespace ringfall::test;

namespace {

class DreamloRecordsTest : public SocialFixture {
protected:
    // The clock moves first, so that the rate guard does not refuse the read. A failed ASSERT
    // leaves only this method, and the calling test goes on.
    void Read() {
        Advance(3);
        ASSERT_TRUE(Board().LoadScores());
        ASSERT_TRUE(StepUntil([&] { return Board().ReadState() != DreamloReadState::Loading; }));
    }
};

}  // namespace

TEST_F(DreamloRecordsTest, LeaderboardOverABoard) {
    DreamloSocialPlatform& platform = LoadPlatform();
    const std::string me = platform.LocalPlayer()->Id();
    DreamloSocialLeaderboard board(Board());
    EXPECT_EQ(board.Id(), DreamloTestServer::kPublicCode);
    EXPECT_FALSE(board.Scores().has_value());  // no answer yet
    EXPECT_EQ(board.MaxRange(), 0);
    auto none = board.LocalUserScore();
    // The rank tells the cases apart: -1 before any answer, -2 when the answer lacks the player,
    // otherwise a place counted from 1.
    EXPECT_EQ(none->Rank(), -1);
    EXPECT_EQ(none->UserId(), me);

    server.Seed({{"Ann", 9, 0, "A"}, {"Bob", 5, 0, "B"}, {"Cid", 1, 0, "C"}});
    Read();
    auto scores = board.Scores();
    ASSERT_TRUE(scores.has_value());
    ASSERT_EQ(scores->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*scores)[i]->Rank(), i + 1);
        EXPECT_EQ((*scores)[i]->LeaderboardId(), DreamloTestServer::kPublicCode);
    }
    EXPECT_EQ(board.MaxRange(), 3);
    auto missing = std::static_pointer_cast<DreamloSocialScore>(board.LocalUserScore());
    EXPECT_EQ(missing->Rank(), -2);
    EXPECT_EQ(missing->Value(), 0);
    EXPECT_EQ(missing->UserId(), me);
    EXPECT_EQ(missing->Entry().shortText, platform.LocalPlayer()->UserName());
    EXPECT_EQ(missing->Date(), TimeUtility::ToSystemTime(rf::DateTime::Now().Date()));

    // The player's id twice: the first of them, with its own rank.
    server.Seed({{"Ann", 9, 0, "A"}, {me, 3, 0, "second"}, {me, 7, 0, "first"}});
    Read();
    // By score the rows are Ann 9, the player 7, the player 3. The better of the player's two rows
    // comes first, so the rank is 2 although it was seeded last.
    auto mine = std::static_pointer_cast<DreamloSocialScore>(board.LocalUserScore());
    EXPECT_EQ(mine->Rank(), 2);
    EXPECT_EQ(mine->Entry().shortText, "first");

    // Binding by code: a fresh leaderboard binds the board, an unknown code warns.
    DreamloSocialLeaderboard fresh;
    fresh.SetId("nope");
    EXPECT_TRUE(t.log().Has("Dreamlo Leaderboard Not Config:nope"));
    EXPECT_FALSE(fresh.Id().has_value());
    EXPECT_EQ(fresh.Title(), "");
    fresh.SetId(DreamloTestServer::kPublicCode);
    EXPECT_EQ(fresh.Title(), "Top");
    // Removes the warning logged for the first unknown code, which would otherwise make the check
    // below fail.
    t.log().Clear();
    fresh.SetId("nope");  // stays bound, logs nothing
    EXPECT_EQ(fresh.Id(), DreamloTestServer::kPublicCode);
    EXPECT_FALSE(t.log().Contains("Not Config"));
    fresh.SetUserScope(rf::UserScope::FriendsOnly);
    fresh.SetRange({1, 10});
    fresh.SetTimeScope(rf::TimeScope::AllTime);
    EXPECT_EQ(fresh.GetUserScope(), rf::UserScope::FriendsOnly);
    EXPECT_EQ(fresh.Range(), (rf::ScoreRange{1, 10}));
    EXPECT_EQ(fresh.GetTimeScope(), rf::TimeScope::AllTime);
}

// Both components name the board "Main" and so share one public code; the title shows which of
// them was bound.
TEST_F(DreamloRecordsTest, BindingACodeTwoBoardsCarryTakesTheLater) {
    t.LoadScene(R"({"objects":[{"name":"P","components":[{"type":"DreamloSocialPlatform"},
        {"type":"DreamloLeaderBoard","board":"Main","leaderboardName":"First"},
        {"type":"DreamloLeaderBoard","board":"Main","leaderboardName":"Second"}]}]})");
    t.Step();
    DreamloSocialLeaderboard board;
    board.SetId(DreamloTestServer::kPublicCode);
    EXPECT_EQ(board.Title(), "Second");
}

TEST(DreamloScoreTest, ScoreAndUserRecords) {
    rf::LogCapture log;
    DreamloSocialScore s("pub", {"id_1", 1234, 0, "Ann", "3/5/2024"}, 4);
    EXPECT_EQ(s.FormattedValue(), "1234");
    // "{0}" stands for the value, and the rest of the format is copied as it is.
    s.valueFormat = "{0} pts";
    EXPECT_EQ(s.FormattedValue(), "1234 pts");
    EXPECT_EQ(s.Rank(), 4);
    EXPECT_EQ(s.UserId(), "id_1");
    EXPECT_EQ(s.LocalDate(), rf::DateTime::FromCivil(2024, 3, 5));
    // The id given at construction stays; setting another has no effect.
    s.SetLeaderboardId("other");
    EXPECT_EQ(s.LeaderboardId(), "pub");
    s.SetValue(5);
    EXPECT_EQ(s.Value(), 5);
    // 2^32 - 7 is 0xFFFFFFF9, whose low 32 bits read as a signed number are -7.
    s.SetValue((1LL << 32) - 7);  // low 32 bits
    EXPECT_EQ(s.Value(), -7);
    s.ReportScore([](bool) { FAIL() << "the score's own report calls nothing back"; });
    EXPECT_TRUE(log.Has("Should Call DreamloSocialPlatform.ReportScore"));

    DreamloLocalUser user;
    user.playerName = "<color=#f00>Boss</color>\n";
    // Each callback adds 1 only for the answer expected of it: true, true with an empty message,
    // and false for the friends. A total of 3 without any stepping shows that they ran inside the
    // calls.
    int answers = 0;
    user.Authenticate([&](bool ok) { answers += ok; });
    user.Authenticate([&](bool ok, const std::string& m) { answers += ok && m.empty(); });
    user.LoadFriends([&](bool ok) { answers += !ok; });
    EXPECT_EQ(answers, 3);
    EXPECT_TRUE(user.Friends().empty());
    EXPECT_TRUE(user.Authenticated());
    EXPECT_EQ(user.UserName(), user.playerName);  // kept as it came
    EXPECT_EQ(user.ShownName(), ShownText(user.playerName));
    // The stored name keeps its markup and line feed; only the name for display has the line feed
    // taken out.
    EXPECT_EQ(user.ShownName().find('\n'), std::string::npos);
}
