/*
 * Drives the bridge between the game and its host page in both directions. Answers from the page
 * enter as JSON text through static handlers, which read them and raise an event to the
 * subscribers, or write a line to the page console when nobody listens or the text cannot be read.
 * Calls to the page end up in a recorder, where their names, arguments and order can be compared.
 * The fixture subscribes recorders that store what they were handed, so the tests check the stored
 * copies after each raise.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/PlatformSystem.h"
#include "game/social/portal/GameZelmoBridge.h"
#include "support/TestEngine.h"

using namespace ringfall;
using Bridge = GameZelmoBridge;

namespace {

// What one subscriber saw of one raise.
struct Seen {
    std::string who;
    bool ok = false;
    // False when the subscriber was handed a null record, as happens for an empty answer.
    bool hasRecord = false;
    // A null entry in the JSON array stays in the list as an empty optional, so positions are
    // preserved.
    std::vector<std::optional<Bridge::RankInfo>> data;
};

class PortalBridgeTest : public ::testing::Test {
protected:
    PortalBridgeTest() : page(rf::PlatformSystem::Get().UseRecorders().page) {}

    // Subscribes a recorder under a receiver id.
    void Record(std::uint64_t id, const std::string& who) {
        // The id and the name together identify a subscription, so removing this one takes the
        // same id with "record". The lambda keeps a pointer to the fixture and may run only while
        // the fixture lives.
        Bridge::getRankingCallback().Subscribe(
            {id, "record"}, [this, who](bool ok, const Bridge::GetRankResult* r) {
                Seen s{who, ok, r != nullptr, {}};
                // The rows are copied so that the checks do not depend on the record after the
                // callback returns. An answer without data leaves the list empty.
                if (r && r->data) s.data = *r->data;
                seen.push_back(s);
            });
    }
    // The texts the page console received.
    std::vector<std::string> ConsoleLines() const {
        std::vector<std::string> out;
        for (const auto& call : page.Calls())
            if (call.function == Bridge::kPageConsoleLog)
                out.push_back(std::get<std::string>(call.args.at(0)));
        return out;
    }

    // Declared ahead of page because members are built in this order, and the engine has to be up
    // before the constructor asks for the recorders.
    rf::test::TestEngine t;
    rf::RecordingHostPage& page;
    std::vector<Seen> seen;
};

}  // namespace

TEST_F(PortalBridgeTest, AnswerWithoutSubscriberOnlyTellsTheConsole) {
    // Malformed, so a read would fail: the text is not even looked at.
    Bridge::HandleGetRankAnswer("{not json");
    Bridge::HandleReportScoreAnswer(R"({"code":10000})");
    EXPECT_EQ(ConsoleLines(),
              (std::vector<std::string>{"null get rank callback", "null report score callback"}));
}

TEST_F(PortalBridgeTest, AnswerTable) {
    struct Case {
        const char* label;
        const char* text;
        bool called;  // the subscriber ran
        bool ok;
        bool hasRecord;
        std::size_t rows;
    };
    // Only code 10000 sets ok, yet a record with another code is still delivered with its rows. A
    // JSON null, unlike an empty text, reaches no subscriber, and a code given as a string is
    // refused and not converted.
    const Case cases[] = {
        {"empty text", "", true, false, false, 0},
        {"success", R"({"code":10000,"message":"m","data":[{"rank":1,"score":250}]})", true, true,
         true, 1},
        {"other code", R"({"code":10001,"data":[{"rank":1,"score":250}]})", true, false, true, 1},
        {"no code", R"({"data":[],"extra":true})", true, false, true, 0},
        {"JSON null", "null", false, false, false, 0},
        {"malformed", "{\"code\":", false, false, false, 0},
        {"wrong kind", R"({"code":"10000"})", false, false, false, 0},
        {"null entry", R"({"code":10000,"data":[null]})", true, true, true, 1},
    };
    Record(1, "a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        seen.clear();
        std::size_t consoleBefore = ConsoleLines().size();
        Bridge::HandleGetRankAnswer(c.text);
        ASSERT_EQ(seen.size(), c.called ? 1u : 0u);
        // Exactly one of the two happens for each text: the subscriber runs, or the console gets
        // one line.
        EXPECT_EQ(ConsoleLines().size() - consoleBefore, c.called ? 0u : 1u);
        if (!c.called) continue;
        EXPECT_EQ(seen[0].ok, c.ok);
        EXPECT_EQ(seen[0].hasRecord, c.hasRecord);
        EXPECT_EQ(seen[0].data.size(), c.rows);
    }
    Bridge::HandleGetRankAnswer(R"({"code":10000,"data":[{"rank":1,"score":250}]})");
    ASSERT_TRUE(seen.back().data[0]);
    EXPECT_EQ(seen.back().data[0]->rank, 1);
    EXPECT_EQ(seen.back().data[0]->score, 250);
}

TEST_F(PortalBridgeTest, FailingSubscriberEndsTheRaise) {
    Bridge::getRankingCallback().Subscribe(
        {7, "boom"}, [](bool, const Bridge::GetRankResult*) { throw std::runtime_error("boom"); });
    Record(8, "second");
    // The exception stays inside the handler, which sends its text to the console. Subscribers
    // later in the list miss this answer.
    Bridge::HandleGetRankAnswer(R"({"code":10000})");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"boom"});
}

TEST_F(PortalBridgeTest, RaiseRunsOverTheListAsItStoodWhenItBegan) {
    auto& event = Bridge::getRankingCallback();
    // The first unsubscribes itself and the third; both still run in this raise.
    event.Subscribe({1, "self"}, [&](bool, const Bridge::GetRankResult*) {
        seen.push_back({"self", false, false, {}});
        event.Unsubscribe({1, "self"});
        event.Unsubscribe({3, "record"});
        // Joins the list during the raise and is first called by the next one.
        Record(4, "added late");
    });
    Record(2, "b");
    Record(3, "c");
    Bridge::HandleGetRankAnswer("");
    std::vector<std::string> order;
    for (auto& s : seen) order.push_back(s.who);
    EXPECT_EQ(order, (std::vector<std::string>{"self", "b", "c"}));
    seen.clear();
    order.clear();
    Bridge::HandleGetRankAnswer("");
    for (auto& s : seen) order.push_back(s.who);
    // The second raise uses the changed list: 1 and 3 are gone, 2 kept its place and 4 stands at
    // the end.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "added late"}));
}

TEST_F(PortalBridgeTest, PairsCountTwiceAndUnsubscribeTakesTheLatest) {
    auto& event = Bridge::getRankingCallback();
    int calls = 0;
    auto count = [&](bool, const Bridge::GetRankResult*) { ++calls; };
    event.Subscribe({5, "h"}, count);
    event.Subscribe({5, "h"}, count);
    event.Unsubscribe({5, "other"});  // not subscribed: nothing
    EXPECT_EQ(event.Count(), 2u);
    Bridge::HandleGetRankAnswer("");
    EXPECT_EQ(calls, 2);
    // One call removes one of the two equal pairs, so the next raise adds a single call: 2 + 1 =
    // 3.
    event.Unsubscribe({5, "h"});
    Bridge::HandleGetRankAnswer("");
    EXPECT_EQ(calls, 3);
}

TEST_F(PortalBridgeTest, OutboundCalls) {
    // The score is cut to its low 32 bits and read as signed: 2^32 + 5 becomes 5, and 2^31 becomes
    // -2147483648. The first argument does not reach the page.
    Bridge::ReportZelmoScore(1, (std::int64_t{1} << 32) + 5);
    Bridge::ReportZelmoScore(1, -7);
    Bridge::ReportZelmoScore(1, std::int64_t{1} << 31);
    Bridge::GetRank();
    Bridge::MoreGame();
    using rf::PageCall;
    EXPECT_EQ(page.Calls(), (std::vector<PageCall>{
                                {"reportScore", {std::int64_t{5}}},
                                {"reportScore", {std::int64_t{-7}}},
                                {"reportScore", {std::int64_t{-2147483648LL}}},
                                {"getRank", {}},
                                {"moreGame", {}},
                            }));
}

TEST_F(PortalBridgeTest, BridgeObjectRemovesItselfAndPageMessagesReachNothing) {
    t.LoadScene(R"({"objects":[{"name":"GameZelmoBridge","components":[{"type":"GameZelmoBridge"}]},
                               {"name":"GameZelmo","components":[{"type":"GameZelmo"}]}]})");
    t.Step(2);
    EXPECT_EQ(rf::GameObject::Find("GameZelmoBridge"), nullptr);
    EXPECT_EQ(rf::GameObject::Find("GameZelmo"), nullptr);
    // Subscribed so that an answer getting through would show up in seen; without a subscriber the
    // empty list would prove nothing.
    Record(1, "a");
    page.SendToGame("GameZelmoBridge", "FromH5GetRankCallback", R"({"code":10000})");
    page.SendToGame("GameZelmoBridge", "FromH5Message", "hi");
    t.Step(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(t.log().Contains("From H5:"));
}

TEST_F(PortalBridgeTest, InboundMethodsOnALiveObject) {
    // The inbound operations as the page would reach them on an object that stayed.
    rf::GameObject& holder = rf::GameObject::Create("Holder");
    // No step follows in this test, so the object is still there to receive the messages.
    Bridge* bridge = &holder.AddComponent<Bridge>();  // removes the object at the frame's end
    Record(1, "a");
    holder.SendMessage("FromH5Message", std::string("hello {0}"));
    holder.SendMessage("FromH5GetRankCallback", std::string(R"({"code":10000})"));
    // The braces come through unchanged, so page text is logged as plain text and not used as a
    // format string.
    EXPECT_TRUE(t.log().Has("From H5:hello {0}"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].ok);
    (void)bridge;
}
