/*
 * Checks the rules of showing one native alert at a time, through a recording double and through
 * the desktop implementation. Show takes a request and a completion, an answer is then reported,
 * and the completion runs inside the next BeginFrame, so the tests open, answer and step a frame
 * in that order. With the double the test presses the button itself. On a desktop without a
 * display the answer comes from a scripted list, or is the last button when the script has none.
 */
#include "engine/platform/Alerts.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

// Takes the first texts in order, so Request(2) offers Rate and Decline. The count must stay
// within 0 to 4, the size of the text array.
AlertRequest Request(int buttons) {
    AlertRequest r{"Rate Us", "Enjoying the game?", {}};
    const char* texts[] = {"Rate", "Decline", "Later", "Extra"};
    for (int i = 0; i < buttons; ++i) r.buttons.push_back(texts[i]);
    return r;
}

TEST(Alerts, PressArrivesOnTheNextFrameExactlyOnce) {
    RecordingAlerts alerts;
    std::vector<int> pressed;
    ASSERT_TRUE(alerts.Show(Request(3), [&](int i) { pressed.push_back(i); }));
    ASSERT_EQ(alerts.Shown().size(), 1u);
    EXPECT_EQ(alerts.Shown()[0].buttons[2], "Later");

    alerts.BeginFrame();  // nothing pressed yet
    EXPECT_TRUE(pressed.empty());
    alerts.Press(1);
    alerts.Press(2);  // a second report of the same alert is ignored
    EXPECT_TRUE(pressed.empty()) << "a press is never delivered inside the call that made it";
    alerts.BeginFrame();
    // Index 1 was reported first and wins; had the later press replaced it, this would hold 2.
    EXPECT_EQ(pressed, std::vector<int>{1});
    EXPECT_FALSE(alerts.IsOpen());
    alerts.BeginFrame();
    EXPECT_EQ(pressed.size(), 1u);
}

TEST(Alerts, OneAlertAtATimeAndTheOpenOneIsUntouched) {
    RecordingAlerts alerts;
    int first = -1, second = -1;
    ASSERT_TRUE(alerts.Show(Request(2), [&](int i) { first = i; }));
    NativeCall refused = alerts.Show(Request(3), [&](int i) { second = i; });
    EXPECT_EQ(refused.status, NativeStatus::Failed);
    EXPECT_EQ(alerts.Shown().size(), 1u);
    // The open request had two buttons and the refused one three, so a count of 2 shows that the
    // refusal replaced nothing.
    EXPECT_EQ(alerts.Current()->buttons.size(), 2u);
    alerts.Press(0);
    alerts.BeginFrame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -1);
    // Once the first is answered a new alert may open, also from inside its completion.
    EXPECT_TRUE(alerts.Show(Request(1), {}));
}

TEST(Alerts, ButtonCountOutsideOneToThreeIsRefused) {
    RecordingAlerts alerts;
    // These are the values just outside the accepted range of 1 to 3, one on each side.
    for (int buttons : {0, 4}) {
        EXPECT_EQ(alerts.Show(Request(buttons), {}).status, NativeStatus::Failed) << buttons;
        EXPECT_FALSE(alerts.IsOpen());
    }
    EXPECT_TRUE(alerts.Shown().empty());
}

TEST(Alerts, CompletionMayOpenTheNextAlertAndItsExceptionIsLogged) {
    RecordingAlerts alerts;
    LogCapture log;
    // The first alert must already count as closed when its completion runs, or the inner Show
    // would be refused. The throw comes after it, so the test also shows that an exception leaves
    // the new alert open and does not escape BeginFrame.
    ASSERT_TRUE(alerts.Show(Request(2), [&](int) {
        EXPECT_TRUE(alerts.Show(Request(1), {}));
        throw std::runtime_error("boom");
    }));
    alerts.Press(0);
    alerts.BeginFrame();
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(log.CountLevel(LogLevel::Exception), 1);
}

TEST(Alerts, DesktopWithoutDisplayAnswersTheLastButtonNextFrame) {
    DesktopAlerts alerts;  // video is not initialised in this test
    LogCapture log;
    int pressed = -1;
    ASSERT_TRUE(alerts.Show(Request(3), [&](int i) { pressed = i; }));
    EXPECT_EQ(pressed, -1);
    EXPECT_TRUE(log.Contains("no display for dialogs"));
    alerts.BeginFrame();
    EXPECT_EQ(pressed, 2);
}

TEST(Alerts, DesktopWithoutDisplayTakesScriptedAnswersThenTheLastButton) {
    DesktopAlerts alerts;
    // One bad entry refuses the list, although the 1 before it is valid.
    EXPECT_FALSE(alerts.SetScriptedAnswers("1,x"));
    EXPECT_FALSE(alerts.SetScriptedAnswers(""));
    EXPECT_FALSE(alerts.SetScriptedAnswers("-1"));
    // The space after the comma is accepted, and so is 7: the number of buttons is known only once
    // an alert is shown.
    ASSERT_TRUE(alerts.SetScriptedAnswers("1, 7"));
    LogCapture log;
    std::vector<int> pressed;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(alerts.Show(Request(3), [&](int b) { pressed.push_back(b); }));
        alerts.BeginFrame();
    }
    // 1 as scripted, 7 past the buttons answers the last, then none is left.
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 2}));
    int scripted = 0;
    for (const std::string& line : log.Lines()) scripted += line.ends_with("(scripted)");
    // Only the first two answers came from the script, so the third line lacks the suffix.
    EXPECT_EQ(scripted, 2);
}

}  // namespace
}  // namespace rf
