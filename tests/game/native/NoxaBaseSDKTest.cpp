/*
 * Compares the answers of the NoxaBaseSDK facade and of the placeholder platforms with the lines
 * they log. The facade's null platform answers false or zero in silence, while the Android and
 * editor placeholders log a fixed line for each call made here.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/native/sdk/NoxaBaseSDK.h"

using namespace ringfall;

TEST(NoxaBaseSDKTest, FacadeIsSunsetAndHoldsTheNullPlatform) {
    rf::LogCapture log;
    NoxaBaseSDK& sdk = NoxaBaseSDK::Instance();
    EXPECT_EQ(&sdk, &NoxaBaseSDK::Instance());
    EXPECT_EQ(&sdk.Platform(), &NoxaBaseSDKNullPlatform::Instance());
    sdk.StartSDK();
    sdk.StartSDK();
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"NoxaBaseSDK Is Sunset...", "NoxaBaseSDK Is Sunset..."}));
    // Drops the two start lines, so the emptiness check at the end covers only the calls from here
    // on.
    log.Clear();
    EXPECT_FALSE(sdk.IsSDKInited());
    EXPECT_FALSE(sdk.IsLogined());
    EXPECT_FALSE(sdk.IsInMemberSubscription());
    EXPECT_EQ(sdk.GetBadgeNumber(), 0);
    for (const char* page : {NoxaBaseSDK::kPageGameWall, NoxaBaseSDK::kPageMember, "other", ""})
        sdk.OpenPage(page);
    sdk.QuickLogin();
    sdk.SetSwitch(true);
    sdk.CommandA(), sdk.CommandB(), sdk.CommandC(), sdk.CommandD();
    EXPECT_FALSE(sdk.IsLogined());
    EXPECT_TRUE(log.Lines().empty());  // the null platform writes nothing
}

TEST(NoxaBaseSDKTest, PlaceholdersLogOneLinePerCallAndAnswerNotAvailable) {
    rf::LogCapture log;
    NoxaBaseSDKAndroidPlatform android;
    NoxaBaseSDKEditorPlatform editor;
    NoxaBaseSDKEmptyPlatform empty;
    EXPECT_FALSE(android.IsLogined());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"NoxaBaseSDK Not Implemented In Android"});
    // Minus one differs from zero for NoxaBaseBadge, which hides everything on a negative count
    // but shows its dot on zero.
    EXPECT_EQ(android.GetBadgeNumber(), -1);
    EXPECT_EQ(editor.GetBadgeNumber(), -1);
    editor.OpenPage("member");
    // One line from the badge query and one from OpenPage.
    EXPECT_EQ(log.Count("NoxaBaseSDK Is Invalid In Editor Mode"), 2);
    log.Clear();
    EXPECT_EQ(empty.GetBadgeNumber(), 0);
    EXPECT_FALSE(empty.IsSDKInited());
    EXPECT_TRUE(log.Lines().empty());
}
