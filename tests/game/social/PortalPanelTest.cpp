/*
 * Drives leaderboard panels built from scene JSON without a real host page: a recorder takes the
 * page calls, and the tests hand the page's answer to the bridge as JSON text. An answer goes from
 * the bridge's handler to the subscribers in one static callback list, shared by the open panels,
 * and a panel turns it into text. The tests then read that text, the recorded calls and what is
 * left in the list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformSystem.h"
#include "engine/ui/UiText.h"
#include "game/social/portal/GameZelmoBridge.h"
#include "game/social/portal/LeaderboardPanelZelmo.h"
#include "game/social/portal/SocialZelmoPlatform.h"
#include "support/TestEngine.h"

using namespace ringfall;
using Bridge = GameZelmoBridge;
using Panel = LeaderboardPanelZelmo;

namespace {

class PortalPanelTest : public ::testing::Test {
protected:
    PortalPanelTest() : page(rf::PlatformSystem::Get().UseRecorders().page) {}

    // A panel as its template would make it: the panel with its text under a canvas.
    Panel& OpenPanel(const std::string& name) {
        // The name is spliced into the JSON unescaped, so it must hold no quotes or backslashes.
        // rankListText finds its component by the child's id "Text". Loading a second panel keeps
        // the first, which the tests with two panels rely on.
        t.LoadScene(R"({"objects":[{"name":")" + name + R"(","components":[{"type":"Canvas"},
            {"type":"LeaderboardPanelZelmo","rankListText":"Text"}],
            "children":[{"name":"Text","id":"Text","components":[{"type":"RectTransform"},{"type":"UiText"}]}]}]})");
        t.Step();
        return *rf::GameObject::Find(name)->GetComponent<Panel>();
    }
    static std::string TextOf(Panel& panel) { return panel.rankListText->GetText(); }
    int GetRankCalls() const {
        int n = 0;
        for (const auto& c : page.Calls()) n += c.function == Bridge::kPageGetRank;
        return n;
    }

    // Declared before page so that the engine is built before the constructor asks for the
    // recorders.
    rf::test::TestEngine t;
    rf::RecordingHostPage& page;
};

}  // namespace

TEST_F(PortalPanelTest, AnswerTexts) {
    using R = Bridge::GetRankResult;
    using Row = Bridge::RankInfo;
    using Rows = std::vector<std::optional<Row>>;
    R two;
    two.data = Rows{Row{1, 250}, Row{2, 120}};
    R negative;
    negative.data = Rows{Row{7, -3}};
    R empty;
    // A list that is present but empty, unlike none below, whose data stays unset; both must read
    // "No Data".
    empty.data.emplace();
    R none;
    struct Case {
        const char* label;
        bool ok;
        const R* result;
        std::string text;
    };
    // The ok flag wins over the rows: two gives its two lines when ok and the failure text when
    // not. A Row is rank then score, printed the other way round: {1, 250} becomes
    // "Score:250,Rank:1".
    const Case cases[] = {
        {"two rows", true, &two, "Score:250,Rank:1\nScore:120,Rank:2\n"},
        {"negative score", true, &negative, "Score:-3,Rank:7\n"},
        {"empty data", true, &empty, "No Data"},
        {"no data", true, &none, "No Data"},
        {"no record", true, nullptr, "No Data"},
        {"failed with rows", false, &two, "Fail To Load Data"},
        {"failed without record", false, nullptr, "Fail To Load Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Panel::AnswerText(c.ok, c.result), c.text);
    }
}

TEST_F(PortalPanelTest, PanelLoadsAsksOnceAndShowsTheAnswer) {
    Panel& a = OpenPanel("PanelA");
    EXPECT_EQ(TextOf(a), "Loading...");
    Panel& b = OpenPanel("PanelB");
    EXPECT_EQ(GetRankCalls(), 2);
    // The first answer fills both panels and unsubscribes both.
    Bridge::HandleGetRankAnswer(R"({"code":10000,"data":[{"rank":1,"score":250}]})");
    EXPECT_EQ(TextOf(a), "Score:250,Rank:1\n");
    EXPECT_EQ(TextOf(b), "Score:250,Rank:1\n");
    EXPECT_TRUE(Bridge::getRankingCallback().Empty());
    a.OnClickPanel();
    EXPECT_EQ(TextOf(a), "Score:250,Rank:1\n");
}

TEST_F(PortalPanelTest, AnswerAfterCloseChangesNothing) {
    Panel& closed = OpenPanel("Closed");
    Panel& open = OpenPanel("Open");
    closed.OnClickClose();
    // The close has taken effect once this frame is over; closed then refers to a destroyed
    // component and must not be read.
    t.Step();
    EXPECT_EQ(rf::GameObject::Find("Closed"), nullptr);
    Bridge::HandleGetRankAnswer(R"({"code":10001})");
    EXPECT_EQ(TextOf(open), "Fail To Load Data");
    EXPECT_TRUE(Bridge::getRankingCallback().Empty());
    // Nothing failed, so the page console heard nothing.
    for (const auto& c : page.Calls()) EXPECT_NE(c.function, Bridge::kPageConsoleLog);
}

TEST_F(PortalPanelTest, ANullEntryEndsTheWaitWithoutRows) {
    Panel& panel = OpenPanel("Panel");
    // The null second entry spoils the whole answer: the valid first row is not shown either, yet
    // the subscription is dropped and the page console gets one line.
    Bridge::HandleGetRankAnswer(R"({"code":10000,"data":[{"rank":1,"score":250},null]})");
    EXPECT_EQ(TextOf(panel), "Loading...");
    EXPECT_TRUE(Bridge::getRankingCallback().Empty());
    int consoleLines = 0;
    for (const auto& c : page.Calls()) consoleLines += c.function == Bridge::kPageConsoleLog;
    EXPECT_EQ(consoleLines, 1);
    // The panel asked once and has its answer: a later one finds no subscriber.
    Bridge::HandleGetRankAnswer(R"({"code":10000,"data":[{"rank":1,"score":250}]})");
    EXPECT_EQ(TextOf(panel), "Loading...");
}

TEST_F(PortalPanelTest, ShowWithoutRegisteredTemplateWarnsOnce) {
    SocialZelmoPlatform& platform =
        rf::GameObject::Create("Portal").AddComponent<SocialZelmoPlatform>();
    platform.ShowLeaderboardUI();
    EXPECT_EQ(t.log().Count(Panel::kNoTemplateText), 1);
    EXPECT_EQ(rf::FindObjectOfType<Panel>(), nullptr);
}
