/*
 * Drives the alert helpers against a recording alert system. A test shows an alert, presses a
 * button by its index, steps the engine once and looks at which callback ran. One alert can be
 * open at a time, and pressing closes it whether or not a callback belongs to the index.
 */
#include <stdexcept>

#include "ShareTestSupport.h"
#include "game/share/NativeAlertHelper.h"

namespace ringfall::test {
namespace {

using NativeAlertTest = ShareTest;

// Shows an alert of a number of buttons whose callbacks append their names to `ran`.
rf::NativeCall ShowForm(int buttons, std::string& ran) {
    // The callbacks hold ran by reference, so the caller's string must outlive the alert.
    // Appending, not assigning, makes a second run visible, as in "okok".
    auto add = [&ran](const char* name) { return [&ran, name] { ran += name; }; };
    switch (buttons) {
        case 3:
            return NativeAlertHelper::ShowThreeButtonAlert("T", "M", "A", "B", "C", add("ok"),
                                                           add("neutral"), add("cancel"));
        case 2:
            return NativeAlertHelper::ShowTwoButtonAlert("T", "M", "A", "B", add("ok"),
                                                         add("cancel"));
        default:
            return NativeAlertHelper::ShowAlert("T", "M", "A", add("cancel"));
    }
}

TEST_F(NativeAlertTest, ThePressedButtonRunsItsOneCallback) {
    // The meaning of an index depends on the form: 1 is neutral with three buttons but cancel with
    // two. An index without a button, such as 3 or -1, runs nothing there, while the one-button
    // form runs its callback for 0, 2 and 9 alike.
    struct Case {
        int buttons;
        int pressed;
        const char* ran;
    } cases[] = {
        {3, 0, "ok"},     {3, 1, "neutral"}, {3, 2, "cancel"}, {3, 3, ""},
        {3, -1, ""},      {2, 0, "ok"},      {2, 1, "cancel"}, {2, 2, ""},
        {1, 0, "cancel"}, {1, 2, "cancel"},  {1, 9, "cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons << " buttons, pressed " << c.pressed);
        std::string ran;
        ASSERT_TRUE(ShowForm(c.buttons, ran));
        EXPECT_EQ(rec.alerts.Current()->buttons.size(), std::size_t(c.buttons));
        rec.alerts.Press(c.pressed);
        t.Step();
        EXPECT_EQ(ran, c.ran);
        EXPECT_FALSE(rec.alerts.IsOpen());
    }
}

TEST_F(NativeAlertTest, ASecondRequestFailsAndLeavesTheOpenAlert) {
    std::string ran;
    ASSERT_TRUE(ShowForm(3, ran));
    // A separate string for the refused alert shows that its callbacks are not mixed up with those
    // of the open one.
    std::string second;
    rf::NativeCall refused = ShowForm(2, second);
    EXPECT_FALSE(refused);  // a returned failure, not an exception
    EXPECT_EQ(refused.status, rf::NativeStatus::Failed);
    EXPECT_EQ(rec.alerts.Shown().size(), 1u);
    rec.alerts.Press(1);
    t.Step();
    EXPECT_EQ(ran, "neutral");
    EXPECT_EQ(second, "");
}

TEST_F(NativeAlertTest, EmptyCallbacksAreSkippedAndAThrowingOneIsLogged) {
    ASSERT_TRUE(NativeAlertHelper::ShowThreeButtonAlert("T", "M", "A", "B", "C", {}, {}, {}));
    rec.alerts.Press(0);
    t.Step();
    // If the empty callback were called and its exception logged, this count would rise.
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 0);

    ASSERT_TRUE(NativeAlertHelper::ShowAlert("T", "M", "A",
                                             [] { throw std::runtime_error("callback fault"); }));
    rec.alerts.Press(0);
    t.Step();
    EXPECT_TRUE(t.log().Contains("callback fault"));
    // The game goes on: the next alert shows and completes.
    std::string ran;
    ASSERT_TRUE(ShowForm(1, ran));
    rec.alerts.Press(0);
    t.Step();
    EXPECT_EQ(ran, "cancel");
}

}  // namespace
}  // namespace ringfall::test
