/*
 * Checks how the app's build information is read from a JSON resource, what stands in when it is
 * missing or bad, and which store addresses and texts come from it. Each test writes the resource
 * into a temporary folder and then starts an engine on it. The order matters, because the first
 * answer is kept for the rest of that engine's run.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/platform/PlatformSystem.h"
#include "game/app/BuildInfo.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;
using ringfall::test::AssetFolder;

namespace {
const char* kInfoFile = "resources/velkproject_build_info_android.json";
}

TEST(BuildInfoTest, TheResourceIsReadOnceAndMissingOrBadDataLeavesTheDefaults) {
    struct Case {
        const char* label;
        const char* text;  // nullptr: no resource
        const char* appId;
        int warnings, errors;
    } cases[] = {
        {"only the app id", R"({ "appID": "1234567", "future": 1 })", "1234567", 0, 0},
        {"missing", nullptr, "unknow", 1, 0},
        {"malformed", R"({ "appID": )", "unknow", 0, 1},
        {"wrong kind", R"({ "development": "yes" })", "unknow", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared before the engine, so the folder is removed after the engine that reads it has
        // gone.
        AssetFolder assets;
        assets.Scenes({});
        // A null text writes no file, which makes the resource missing rather than empty.
        if (c.text) assets.Write(kInfoFile, c.text);
        TestEngine t(assets.Config());
        // Three calls against at most one expected log line show that a failed read is remembered
        // as well, not tried again.
        for (int call = 0; call < 3; ++call) EXPECT_EQ(AppInfo::GetAppId(), c.appId);
        EXPECT_EQ(t.log().CountLevel(LogLevel::Warning), c.warnings);
        EXPECT_EQ(t.log().CountLevel(LogLevel::Error), c.errors);
        // The info exists only where nothing was logged: the first row sums to 0, the others to 1
        // and give null.
        EXPECT_EQ(BuildInfo::Get() != nullptr, c.warnings + c.errors == 0);
    }

    AssetFolder assets;
    assets.Scenes({}).Write(kInfoFile, R"({ "appID": "first" })");
    TestEngine t(assets.Config());
    const BuildInfo* info = BuildInfo::Get();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->platform, "unknow");
    EXPECT_EQ(info->channel, "unknow");
    EXPECT_EQ(info->publisherID, "unknow");
    EXPECT_EQ(info->buildCode, "0");
    EXPECT_FALSE(info->development);
    // Neither a changed file nor an emptied asset cache replaces the info: the pointer and the id
    // "first" both stay.
    assets.Write(kInfoFile, R"({ "appID": "second" })");
    Assets::ClearCache();
    EXPECT_EQ(BuildInfo::Get(), info);
    EXPECT_EQ(AppInfo::GetAppId(), "first");
}

TEST(BuildInfoTest, StoreAddressesAndAppTexts) {
    AssetFolder assets;
    assets.Scenes({}).Write(kInfoFile, R"({ "appID": "1234567" })");
    TestEngine t(assets.Config());
    EXPECT_EQ(AppInfo::GetIOSStoreUrl(), "https://apps.apple.com/app/id1234567");
    EXPECT_EQ(AppInfo::GetAndroidStoreUrl(), "market://details?id=com.ringfall.game");
    // The Android address follows the device's application identifier at the time of the call, so
    // it changes although the build info is already loaded.
    PlatformSystem::Get().UseRecorders().device.appIdentifier = "org.example.tower";
    EXPECT_EQ(AppInfo::GetAndroidStoreUrl(), "market://details?id=org.example.tower");
    EXPECT_EQ(BuildInfo::Get()->GetApplicationIdentifier(), "org.example.tower");

    EXPECT_EQ(AppInfo::GetAppName(), "AppName") << "no table: the term shows its own name";
    LanguageTable table{"English", "en", false, {{"AppName", "Ringfall"}, {"AppShareTag", "#rf"}}};
    PlatformSystem::Get().GetLocalization().AddTable(table);
    ASSERT_TRUE(PlatformSystem::Get().GetLocalization().SetCurrentLanguage("English"));
    EXPECT_EQ(AppInfo::GetAppName(), "Ringfall");
    EXPECT_EQ(AppInfo::GetAppShareTag(), "#rf");
}
