/*
 * Checks that composing an email passes one recipient, a subject and a text type to the Android
 * bridge, and that a list of recipients is refused.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlatformSystem.h"
#include "game/app/EmailIntentHelper.h"
#include "support/TestEngine.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;

TEST(EmailIntentHelperTest, ComposesOneRecipientAndASubjectAsPlainText) {
    TestEngine t;
    EXPECT_EQ(EmailIntentHelper::ComposeEmail("help@ringfall.example", "Hello").status,
              NativeStatus::Unsupported)
        << "the desktop has no Android side";

    RecordingAndroidBridge& android = PlatformSystem::Get().UseRecorders().android;
    EXPECT_TRUE(EmailIntentHelper::ComposeEmail("help@ringfall.example", "Feedback"));
    // The refusal comes before the bridge is called: the count below stays at 1, from the call
    // above.
    EXPECT_FALSE(EmailIntentHelper::ComposeEmail("a@x.example, b@y.example", "Two"));
    ASSERT_EQ(android.Calls().size(), 1u);
    EXPECT_EQ(android.Calls()[0],
              (AndroidCall{"ComposeEmail", {"help@ringfall.example", "Feedback", "plain/text"}}));
}
