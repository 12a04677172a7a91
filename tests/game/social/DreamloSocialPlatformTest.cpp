/*
 * Runs the Dreamlo platform against the test server: who the local player is, reporting and
 * loading scores, and what callers get when something fails. A report or load finds its board by
 * public code, sends a request and answers through a callback, either in a later frame or, when it
 * is refused, inside the call. Several tests tell these two apart by looking at the result before
 * any frame is stepped. The rate guard counts over the whole test, so the clock is advanced where
 * a new count is needed.
 */
#include "SocialFixture.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/Prefs.h"
#include "game/social/TimeUtility.h"

using namespace ringfall;
using namespace ringfall::test;

namespace {

class DreamloSocialPlatformTest : public SocialFixture {
protected:
    /// Loads a board through the platform and steps until the callback ran.
    std::optional<rf::ScoreList> Load(bool* calledAtOnce = nullptr) {
        bool called = false;
        std::optional<rf::ScoreList> got;
        DreamloSocialPlatform::Instance()->LoadScores(DreamloTestServer::kPublicCode,
                                                      [&](std::optional<rf::ScoreList> s) {
                                                          called = true;
                                                          got = std::move(s);
                                                      });
        // Read before any frame is stepped, so it is true only when the callback ran inside
        // LoadScores itself.
        if (calledAtOnce) *calledAtOnce = called;
        EXPECT_TRUE(StepUntil([&] { return called; }));
        return got;
    }
    // The cast needs scores that came from this platform, whose records are DreamloSocialScore.
    static std::string NameOf(const std::shared_ptr<rf::Score>& s) {
        return std::static_pointer_cast<DreamloSocialScore>(s)->Entry().playerName;
    }
};

const std::string kPub = DreamloTestServer::kPublicCode;

}  // namespace

TEST_F(DreamloSocialPlatformTest, IdentityIsMadeOncePerProfile) {
    // The images stay empty, since the checks compare only which object is shown.
    auto gamePlayIcon = std::make_shared<rf::Image>();
    auto fallbackIcon = std::make_shared<rf::Image>();
    t.LoadScene(R"({"objects":[{"name":"P","components":[{"type":"DreamloSocialPlatform"}]}]})");
    DreamloSocialPlatform* p = DreamloSocialPlatform::Instance();
    // Set before the first step, because that step makes the local player and picks its picture.
    p->subPlatformImageEntries = {{SubPlatform::GamePlay, gamePlayIcon},
                                  {SubPlatform::Default, fallbackIcon}};
    t.Step();
    EXPECT_EQ(t.log().Count("Dreamlo Player Name:Player1700000000"), 1);
    std::string id = DreamloSocialPlatform::PlayerId();
    std::string device = rf::PlatformSystem::Get().Device().DeviceId();
    // The id is the sub-platform's word, an underscore and the device id.
    EXPECT_EQ(id, "GamePlay_" + device);
    EXPECT_TRUE(rf::IsUuid(device));  // a stored random UUID, not a hardware id
    EXPECT_EQ(rf::Prefs::GetString("Default:DreamloPlayerId"), id);
    EXPECT_EQ(rf::Prefs::GetString("Default:DreamloPlayerName"), "Player1700000000");
    EXPECT_EQ(p->LocalPlayer()->Id(), id);
    EXPECT_EQ(p->LocalPlayer()->UserName(), "Player1700000000");
    EXPECT_EQ(p->LocalPlayer()->Picture(), gamePlayIcon);

    // A later start finds the identity stored: nothing is logged, the Dreamlo icon is shown
    // (here the Default entry, as there is no Dreamlo one).
    rf::Destroy(&p->GetGameObject());
    // The step completes the destruction and clears the instance. If the first platform were still
    // there, the second one would remove itself.
    t.Step();
    ASSERT_EQ(DreamloSocialPlatform::Instance(), nullptr);
    t.log().Clear();
    // Time moves on between the two starts, and the stored id and name must not change with it.
    Advance(100);
    t.LoadScene(R"({"objects":[{"name":"P2","components":[{"type":"DreamloSocialPlatform"}]}]})");
    p = DreamloSocialPlatform::Instance();
    p->subPlatformImageEntries = {{SubPlatform::GamePlay, gamePlayIcon},
                                  {SubPlatform::Default, fallbackIcon}};
    t.Step();
    EXPECT_FALSE(t.log().Contains("Dreamlo Player Name:"));
    EXPECT_EQ(p->LocalPlayer()->Id(), id);
    EXPECT_EQ(p->LocalPlayer()->UserName(), "Player1700000000");
    EXPECT_EQ(p->LocalPlayer()->Picture(), fallbackIcon);
}

TEST_F(DreamloSocialPlatformTest, PlatformWordsAndIcons) {
    struct Word {
        const char* text;
        SubPlatform platform;
    } words[] = {{"GameCenter", SubPlatform::GameCenter}, {"GamePlay", SubPlatform::GamePlay},
                 {"Dreamlo", SubPlatform::Dreamlo},       {"Orlapp", SubPlatform::GameOrlapp},
                 {"gameplay", SubPlatform::Default},      {"", SubPlatform::Default},
                 {"GameOrlapp", SubPlatform::Default}};
    // Words match exactly, including case, and everything else in the table gives Default. The
    // word for GameOrlapp is "Orlapp", so even the enumerator's own name is not recognised.
    for (const auto& w : words)
        EXPECT_EQ(DreamloSocialPlatform::ParsePlatform(w.text), w.platform) << w.text;

    DreamloSocialPlatform& p = LoadPlatform();
    auto a = std::make_shared<rf::Image>(), b = std::make_shared<rf::Image>(),
         c = std::make_shared<rf::Image>(), d = std::make_shared<rf::Image>();
    // GamePlay appears twice and the first entry wins, so the answer is a and not c. Dreamlo has
    // no entry and falls back to Default, wherever that stands in the list.
    p.subPlatformImageEntries = {
        {SubPlatform::GamePlay, a}, {SubPlatform::Default, b}, {SubPlatform::GamePlay, c}};
    EXPECT_EQ(p.GetPlatformEntry(SubPlatform::GamePlay)->image, a);
    EXPECT_EQ(p.GetPlatformEntry(SubPlatform::Dreamlo)->image, b);
    p.subPlatformImageEntries = {{SubPlatform::GameCenter, d}};
    // With neither a matching nor a Default entry the result is null, which callers have to
    // expect.
    EXPECT_EQ(p.GetPlatformEntry(SubPlatform::Dreamlo), nullptr);
}

TEST_F(DreamloSocialPlatformTest, ScoreReportedThroughTheCentreComesBackRanked) {
    SocialPlatformCenter::Init();
    SocialPlatformCenter::SignIn();  // the engine's default platform
    EXPECT_TRUE(t.log().Has("Social Login Success"));
    DreamloSocialPlatform& platform = LoadPlatform();
    // Makes the Dreamlo platform the active one, so the second sign-in goes through it and logs
    // the success line a second time.
    DreamloPlatformSetup::Setup(*SocialPlatformCenter::Instance());
    EXPECT_EQ(&SocialPlatformCenter::ActivePlatform(), &platform);
    SocialPlatformCenter::SignIn();
    EXPECT_EQ(t.log().Count("Social Login Success"), 2);
    EXPECT_TRUE(SocialPlatformCenter::IsAuthenticated());

    // The scores 300 and 100 lie on either side of the 250 reported below, which puts the player
    // at rank 2.
    server.Seed({{"GamePlay_other", 300, 0, "Ann"}, {"GameCenter_x", 100, 0, "Cid"}});
    Advance(3);
    std::optional<bool> reported;
    SocialPlatformCenter::ActivePlatform().ReportScore(250, kPub, [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported.has_value());  // the outcome comes with the answer
    ASSERT_TRUE(StepUntil([&] { return reported.has_value(); }));
    EXPECT_TRUE(*reported);
    std::string me = DreamloSocialPlatform::PlayerId();
    // The player's id is sent as the board's name field, followed by the score, 0 seconds and the
    // display name as the text. That is why UserId() gives the id back when the scores are loaded.
    EXPECT_EQ(server.Targets().back(), "/lb/" + std::string(DreamloTestServer::kPrivateCode) +
                                           "/add-pipe/" + me + "/250/0/Player1700000000");

    auto scores = Load();
    ASSERT_TRUE(scores.has_value());
    ASSERT_EQ(scores->size(), 3u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scores->size(); ++i) {
        EXPECT_EQ((*scores)[i]->Rank(), int(i) + 1);
        EXPECT_EQ((*scores)[i]->LeaderboardId(), kPub);
        names.push_back((*scores)[i]->UserId());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GamePlay_other", me, "GameCenter_x"}));
    EXPECT_EQ((*scores)[1]->Value(), 250);
    DreamloSocialLeaderboard board(Board());
    // Uses the answer of the load above; no further request is made for it.
    EXPECT_EQ(board.LocalUserScore()->Rank(), 2);
    EXPECT_EQ(board.Title(), "Top");

    // Opening a board by id opens the panel of that board; an unknown id opens nothing.
    SocialPlatformCenter::ShowLeaderboard(kPub);
    auto panels = rf::FindObjectsOfType<CustomLeaderboardPanel>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->Leaderboard()->Id(), kPub);
    SocialPlatformCenter::ShowLeaderboard("no-such-board");
    // Still the one panel opened before, so the unknown id added none.
    EXPECT_EQ(rf::FindObjectsOfType<CustomLeaderboardPanel>().size(), 1u);
    // Only the form with an id is supported; opening leaderboards in general throws.
    EXPECT_THROW(SocialPlatformCenter::ShowLeaderboard(), rf::SocialNotImplemented);
    EXPECT_THROW(SocialPlatformCenter::ShowAchievementsUI(), rf::SocialNotImplemented);
}

TEST_F(DreamloSocialPlatformTest, WaitGivesUpAfterFiveUnscaledSecondsEvenWhenPaused) {
    DreamloSocialPlatform& platform = LoadPlatform();
    server.SetFaults({.slow = true});
    // Scaled game time stands still from here, so a wait measured in it would never end.
    rf::Time::SetScale(0.f);
    Advance(3);
    int frames = 0;
    // The outer optional says whether the callback ran, the inner one whether it brought scores. A
    // single optional could not tell "not yet" from "gave up".
    std::optional<std::optional<rf::ScoreList>> result;
    platform.LoadScores(kPub, [&](std::optional<rf::ScoreList> s) { result = std::move(s); });
    EXPECT_TRUE(platform.IsLoading(kPub));
    // A second load of the same board while one is under way: none at once.
    bool second = false;
    platform.LoadScores(kPub, [&](std::optional<rf::ScoreList> s) { second = !s.has_value(); });
    // The second caller gets its empty answer at once, and the first load keeps running.
    EXPECT_TRUE(second);
    // The bound of 1000 frames ends the loop if the callback never comes.
    while (!result && frames < 1000) {
        t.Step();
        ++frames;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    // A step is counted as 1/60 s, so giving up after 5 s takes about 300 frames; the limits below
    // allow roughly 294 to 306.
    double waited = frames / 60.0;
    EXPECT_GT(waited, 4.9);
    EXPECT_LT(waited, 5.1);
    EXPECT_FALSE(platform.IsLoading(kPub));
    EXPECT_EQ(Board().ReadState(), DreamloReadState::Failed);  // the late answer is dropped
}

TEST_F(DreamloSocialPlatformTest, EveryFaultEndsInADefinedAnswer) {
    LoadPlatform();
    // Zoë's name and text hold a character outside ASCII, which the ISO-8859-1 case sends in
    // another encoding.
    server.Seed({{"Zo\xc3\xab", 20, 1, "Zo\xc3\xab"}, {"Bob", 10, 2, "<b>Bob</b>"}});
    struct Case {
        const char* what;
        DreamloFaults faults;
        bool emptyBoard;
        int rows;  // -1: none
    } cases[] = {
        {"plain", {}, false, 2},
        {"dropped connection", {.drop = true}, false, -1},
        {"500 with a body", {.serverError = true}, false, -1},
        {"empty board", {}, true, 0},
        {"CR LF lines", {.crlf = true}, false, 2},
        {"bad date", {.badDate = true}, false, 2},
        {"ISO-8859-1", {.latin1 = true}, false, 2},
        {"add answer like a row", {.addAnswer = "Bob|999"}, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetFaults(c.faults);
        // Kept so that the empty-board case can put the rows back; the cases after it expect them
        // again.
        auto seeded = server.Board();
        if (c.emptyBoard) server.Seed({});
        // Starts a new count in the rate guard for every case, so that a refusal cannot be
        // mistaken for the fault being tested.
        Advance(3);
        // Only the last case gets here. Its add is answered with "Bob|999", which looks like a
        // board row but must not show up in the scores read afterwards.
        if (!c.faults.addAnswer.empty() && c.faults.addAnswer != "OK") {
            bool done = false;
            Board().AddScore("Zo\xc3\xab", 1, [&](bool) { done = true; });
            ASSERT_TRUE(StepUntil([&] { return done; }));
        }
        long long before = rf::Time::FrameCount();
        auto scores = Load();
        // 300 frames are the full 5 s wait, so a fault has to be noticed from the answer itself
        // and not by running out of time.
        EXPECT_LT(rf::Time::FrameCount() - before, 5 * 60);  // well within the wait
        if (c.emptyBoard) server.Seed(seeded);
        // A failed read gives no list at all, whereas an empty board gives a list with no rows;
        // callers can tell the two apart.
        if (c.rows < 0) {
            EXPECT_FALSE(scores.has_value());
            continue;
        }
        ASSERT_TRUE(scores.has_value());
        ASSERT_EQ(int(scores->size()), c.rows);
        if (c.rows == 0) continue;
        EXPECT_EQ(NameOf((*scores)[0]), "Zo\xc3\xab");  // decoded from the declared charset
        EXPECT_EQ((*scores)[1]->Value(), 10);
        auto* bob = static_cast<DreamloSocialScore*>((*scores)[1].get());
        // An unreadable date does not cost the row. LocalDate() is then empty, Date() gives the
        // default time, and one log line counts the dates that could not be read.
        EXPECT_EQ(bob->LocalDate().has_value(), !c.faults.badDate);
        if (c.faults.badDate) {
            EXPECT_EQ(bob->Date(), rf::SocialTime{});
            EXPECT_TRUE(t.log().Has("Dreamlo Score Dates Unreadable:2 of 2"));
        }
        if (c.faults.crlf) {
            // The CR stays in the stored date text, yet the date was read all the same, as the
            // check on LocalDate() above shows.
            EXPECT_EQ(bob->Entry().dateString.back(), '\r');
        }
    }
}

TEST_F(DreamloSocialPlatformTest, ReportOutcomes) {
    DreamloSocialPlatform& platform = LoadPlatform();
    std::vector<int> got;
    auto record = [&](bool ok) { got.push_back(ok); };
    // No board carries this code, so the report fails inside the call.
    platform.ReportScore(1, "no-such-board", record);
    EXPECT_EQ(got, std::vector<int>{0});  // at once

    Advance(3);
    // 2147483648 is 0x80000000, which as a signed 32-bit number is -2147483648; the request path
    // shows that value.
    platform.ReportScore(2147483648LL, kPub, record);  // low 32 bits, signed
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got.back(), 1);
    EXPECT_NE(server.Targets().back().find("/-2147483648/0/"), std::string::npos);

    server.SetFaults({.serverError = true});
    platform.ReportScore(3, kPub, record);
    ASSERT_TRUE(StepUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got.back(), 0);

    // The guard's count stands at 0 after the first report and 1 after the failed one. Reports 4
    // and 5 bring it to 2 and 3, and report 6 reaches 4 and is refused.
    platform.ReportScore(4, kPub, record);
    platform.ReportScore(5, kPub, record);
    platform.ReportScore(6, kPub, record);  // refused by the rate guard: false at once
    // The fourth result is the refusal, overtaking reports 4 and 5, whose answers are still on
    // their way.
    EXPECT_EQ(got.size(), 4u);
    EXPECT_EQ(got.back(), 0);
    // Waits for the two overtaken reports, so that both have called back before the locals they
    // write to go away.
    EXPECT_TRUE(StepUntil([&] { return got.size() == 6; }));
}

TEST_F(DreamloSocialPlatformTest, LoadRules) {
    DreamloSocialPlatform& platform = LoadPlatform();
    server.Seed({{"a", 3, 0, "A"}});
    int nones = 0;
    auto none = [&](std::optional<rf::ScoreList> s) { nones += !s.has_value(); };
    platform.LoadScores("", none);
    platform.LoadScores("no-such-board", none);
    EXPECT_EQ(nones, 2);
    // An empty id and an unknown one are both turned down before a request is made.
    EXPECT_TRUE(server.Targets().empty());

    // A read refused by the rate guard answers none at once, though the board still holds an
    // earlier answer.
    Advance(3);
    ASSERT_TRUE(Load().has_value());
    // The read counts 0 and these adds 1, 2 and 3, so the next read reaches 4 and is refused.
    for (int i = 0; i < 3; ++i) Board().AddScore("x", i);
    platform.LoadScores(kPub, none);
    EXPECT_EQ(nones, 3);
    EXPECT_FALSE(platform.IsLoading(kPub));
    // A refused read leaves the earlier text in place, whereas one that starts clears it.
    // Non-empty text is therefore no sign that the latest load succeeded.
    EXPECT_FALSE(Board().ResponseText().empty());

    // The bool form through a leaderboard object, and its loading flag.
    Advance(3);
    DreamloSocialLeaderboard board(Board());
    std::optional<bool> ok;
    board.LoadScores([&](bool r) { ok = r; });
    EXPECT_TRUE(board.Loading());
    // The platform and the leaderboard object report the same loading state.
    EXPECT_TRUE(platform.GetLoading(board));
    ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_FALSE(board.Loading());
    DreamloSocialLeaderboard unbound;
    // Cleared so that the success of the load above cannot stand in for an answer.
    ok.reset();
    unbound.LoadScores([&](bool r) { ok = r; });
    // An empty optional does not equal false, so this also proves that the callback ran, and that
    // it did so without a step.
    EXPECT_EQ(ok, false);
}

TEST_F(DreamloSocialPlatformTest, SecondPlatformRemovesItselfAndUnsupportedOperationsThrow) {
    DreamloSocialPlatform& first = LoadPlatform();
    t.LoadScene(R"({"objects":[{"name":"Again","components":[{"type":"DreamloSocialPlatform"},
        {"type":"DreamloLeaderBoard","board":"Main"}]}]})");
    // The new scene is added to the first one. During this step the second platform removes its
    // whole object, together with the board on it.
    t.Step();
    EXPECT_EQ(DreamloSocialPlatform::Instance(), &first);
    EXPECT_EQ(rf::GameObject::Find("Again"), nullptr);

    rf::LocalUser& user = *first.GetLocalUser();
    EXPECT_THROW(first.ShowAchievementsUI(), rf::SocialNotImplemented);
    // The callback would fail the test, so the exception has to come without any answer.
    EXPECT_THROW(first.LoadFriends(user, [](bool) { FAIL(); }), rf::SocialNotImplemented);
    EXPECT_THROW(first.LoadAchievements({}), rf::SocialNotImplemented);
    EXPECT_THROW(first.CreateAchievement(), rf::SocialNotImplemented);
    EXPECT_THROW(first.ReportProgress("a", 1, [](bool) { FAIL(); }), rf::SocialNotImplemented);
    EXPECT_THROW(first.LoadUsers({"a"}, {}), rf::SocialNotImplemented);
    EXPECT_THROW(first.LoadAchievementDescriptions({}), rf::SocialNotImplemented);
    // Both forms of Authenticate succeed inside the call, the second with an empty message.
    int yes = 0;
    first.Authenticate(user, [&](bool ok) { yes += ok; });
    first.Authenticate(user, [&](bool ok, const std::string& m) { yes += ok && m.empty(); });
    EXPECT_EQ(yes, 2);
    EXPECT_NE(std::dynamic_pointer_cast<DreamloSocialLeaderboard>(first.CreateLeaderboard()),
              nullptr);
}

TEST(TimeUtilityTest, UnixTimeOfTheWallClock) {
    // 1500 ms after the epoch must read as 1.5 s.
    rf::WallClock::Set(
        [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1500)); });
    EXPECT_DOUBLE_EQ(TimeUtility::UnixTimeNow(), 1.5);
    // The replacement clock is static and would otherwise stay in force for later tests in the
    // same process.
    rf::WallClock::Set(nullptr);
    rf::DateTime local = rf::DateTime::FromCivil(2024, 3, 5, 14, 30, 0).AddSeconds(0.25);
    double unix = TimeUtility::ToUnixTime(local);
    // Converts to Unix time and back rather than comparing with a fixed number, so the check does
    // not depend on the machine's time zone.
    rf::DateTime back = rf::DateTime::FromSystem(std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(unix))));
    EXPECT_NEAR(double(back.ticks - local.ticks), 0.0, 10.0);  // a double holds about 1 us here
    // The system time is cut to whole milliseconds; the quarter second of this value survives as
    // 250 ms.
    EXPECT_EQ(TimeUtility::ToSystemTime(local),
              std::chrono::system_clock::time_point(
                  std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::milliseconds(std::int64_t(unix * 1000)))));
}
