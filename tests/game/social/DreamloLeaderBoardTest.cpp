/*
 * Runs a DreamloLeaderBoard against a local test server and checks the request paths, the state it
 * keeps, its rate limit and what it logs. Adds report through their callback, while a read is
 * followed by polling ReadState until it leaves Loading. Adds and reads count against the same
 * rate guard, so the tests advance the clock by 3 s to start a new count before further requests.
 */
#include <fstream>

#include "SocialFixture.h"

using namespace ringfall;
using namespace ringfall::test;

namespace {

class DreamloLeaderBoardTest : public SocialFixture {};

// Adds carry the private code in their path and reads the public one.
const std::string kAdd = std::string("/lb/") + DreamloTestServer::kPrivateCode + "/add-pipe/";
const std::string kRead = std::string("/lb/") + DreamloTestServer::kPublicCode;

}  // namespace

// Names and texts lose "/" and "|", a space becomes "+", and other special bytes are written as
// lower-case percent codes: "a/b|c d" is sent as "abc+d". The characters "~", "_", "(" and ")" go
// out unchanged.
TEST_F(DreamloLeaderBoardTest, SendsTheExactAddressesAndKeepsAddAnswersApart) {
    LoadPlatform();
    DreamloLeaderBoard& board = Board();
    int answered = 0;
    // Counts successes only, so waiting for a total of 4 also proves that none of the adds failed.
    auto count = [&](bool ok) { answered += ok; };
    Advance(3);
    board.AddScore("a/b|c d", 100, count);
    board.AddScore("x~y_(1)", -5, count);
    board.AddScore("Zo\xc3\xab 50%", 7, 3, count);
    // Without this pause the read further down could be the fifth request in quick succession,
    // after four adds, and the guard would refuse it.
    Advance(3);
    board.AddScore("id", 10, 0, "Who? #1 a|b", count);
    ASSERT_TRUE(StepUntil([&] { return answered == 4; }));
    // Requests overlap, so they may reach the server in any order.
    std::vector<std::string> targets = server.Targets();
    // Byte order puts the capital "Z" before the small letters.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{
                           kAdd + "Zo%c3%ab+50%25/7/3",
                           kAdd + "abc+d/100",
                           kAdd + "id/10/0/Who%3f+%231+ab",
                           kAdd + "x~y_(1)/-5",
                       }));
    // The text posted as it was, space, "#" and "?" included.
    auto posted = server.Board();
    auto id = std::find_if(posted.begin(), posted.end(), [](auto& e) { return e.name == "id"; });
    ASSERT_NE(id, posted.end());
    EXPECT_EQ(id->text, "Who? #1 ab");
    EXPECT_EQ(board.AddResponseText(), "OK");

    ASSERT_TRUE(board.LoadScores());
    EXPECT_EQ(board.ReadState(), DreamloReadState::Loading);
    // Starting a read empties the text at once, so old rows cannot pass for the new answer.
    EXPECT_EQ(board.ResponseText(), "");
    ASSERT_TRUE(StepUntil([&] { return board.ReadState() != DreamloReadState::Loading; }));
    EXPECT_EQ(server.Targets().back(), kRead + "/pipe");
    auto entries = board.ToScoreArray();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4u);
    // The rows come highest score first: 100, 10, 7, -5. Index 2 is therefore the entry sent with
    // 3 seconds.
    EXPECT_EQ((*entries)[0].playerName, "abc d");
    EXPECT_EQ((*entries)[0].score, 100);
    EXPECT_EQ((*entries)[1].playerName, "id");
    EXPECT_EQ((*entries)[1].shortText, "Who? #1 ab");
    EXPECT_EQ((*entries)[1].dateString, DreamloTestServer::kDateText);
    EXPECT_EQ((*entries)[2].seconds, 3);
    EXPECT_EQ(board.ToListLowToHigh().front().score, -5);

    // An add answer that comes after the read leaves the board text alone.
    std::string boardText = board.ResponseText();
    // The callback keeps adding to the same counter, so it starts again from 0 for this one
    // request.
    answered = 0;
    board.AddScore("late", 1, count);
    ASSERT_TRUE(StepUntil([&] { return answered == 1; }));
    EXPECT_EQ(board.ResponseText(), boardText);
    EXPECT_EQ(board.ReadState(), DreamloReadState::Answered);

    Advance(3);
    ASSERT_TRUE(board.LoadPlayerScore("Zo\xc3\xab 50%"));
    ASSERT_TRUE(StepUntil([&] { return board.ReadState() != DreamloReadState::Loading; }));
    EXPECT_EQ(server.Targets().back(), kRead + "/pipe-get/Zo%c3%ab+50%25");
    // A read for one player replaces the whole board text, leaving a single row.
    ASSERT_EQ(board.ToScoreArray()->size(), 1u);
    EXPECT_EQ(board.ToScoreArray()->front().playerName, "Zo\xc3\xab 50%");
}

TEST_F(DreamloLeaderBoardTest, RateGuardTimeline) {
    LoadPlatform();
    DreamloLeaderBoard& board = Board();
    std::vector<int> outcomes;  // 1 answered, 0 refused or failed
    Advance(10);
    // After the 10 s pause the attempts come 0.5 s apart, all inside the guard's 2 s limit, so
    // four are sent and the fifth is refused.
    for (int i = 0; i < 5; ++i) {
        board.AddScore("p" + std::to_string(i), i, [&](bool ok) { outcomes.push_back(ok); });
        Advance(0.5);
    }
    // The refusal calls back inside AddScore, whereas the four answers arrive only once frames are
    // stepped below.
    EXPECT_EQ(outcomes, std::vector<int>{0});  // the fifth is refused at once
    EXPECT_EQ(t.log().Count("DREAMLO Too Many Requests. Am I inside an update loop?"), 1);
    Advance(3);
    board.AddScore("p5", 5, [&](bool ok) { outcomes.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 6; }));
    // Six attempts, one refused: five reach the server and five succeed.
    EXPECT_EQ(server.Targets().size(), 5u);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), 1), 5);
}

TEST_F(DreamloLeaderBoardTest, UnconfiguredBoardSendsNothingAndNoSecretIsLogged) {
    // A board named in no settings: a warning with the board's name, no request.
    t.LoadScene(R"({"objects":[{"name":"B","components":[
        {"type":"DreamloLeaderBoard","board":"Elsewhere"}]}]})");
    auto* board = rf::GameObject::Find("B")->GetComponent<DreamloLeaderBoard>();
    EXPECT_TRUE(t.log().Has("Dreamlo Board Not Configured:Elsewhere"));
    bool ok = true;
    // The callback has already run with false when AddScore returns, so no frame is needed.
    board->AddScore("n", 1, [&](bool r) { ok = r; });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(board->LoadScores());
    // A refused read ends in Failed, not in Loading, so code that polls the state does not wait
    // for an answer.
    EXPECT_EQ(board->ReadState(), DreamloReadState::Failed);
    EXPECT_EQ(DreamloLeaderBoard::GetSceneDreamloLeaderboard(), nullptr);
    EXPECT_TRUE(t.log().Has("Could not find dreamloPrefab in the scene."));

    // A settings file that does not read is reported without its contents.
    std::ofstream(t.DataDir() + "/dreamlo.json") << "{\"serviceBaseUrl\": 5, \"privSECRET9\"";
    t.LoadScene(R"({"objects":[{"name":"C","components":[
        {"type":"DreamloLeaderBoard","board":"Main"}]}]})");
    EXPECT_TRUE(t.log().Contains("Dreamlo Settings Unreadable"));

    // Failed requests of a configured board name the failure, never the address.
    WriteDreamloSettings(t.DataDir(), server.BaseUrl());
    LoadPlatform();
    server.SetFaults({.serverError = true});
    Advance(3);
    int done = 0;
    // Counts the answer whatever its outcome, because this add is meant to fail.
    Board().AddScore("n", 1, [&](bool) { ++done; });
    Board().LoadScores();
    ASSERT_TRUE(
        StepUntil([&] { return done == 1 && Board().ReadState() != DreamloReadState::Loading; }));
    EXPECT_TRUE(t.log().Contains("Dreamlo Request Failed:read HttpStatus 500"));
    // Goes through the whole log of the test, including the lines from the unreadable settings
    // file and from both failed requests.
    for (const std::string& line : t.log().Lines()) {
        EXPECT_EQ(line.find(DreamloTestServer::kPrivateCode), std::string::npos) << line;
        EXPECT_EQ(line.find("/lb/"), std::string::npos) << line;
    }
}
