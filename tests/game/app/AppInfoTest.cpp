#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/platform/PlatformSystem.h"
#include "game/app/BuildInfo.h"
#include "game/app/TermTranslator.h"
#include "game/app/TextLocalizeExtensions.h"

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
        AssetFolder assets;
        assets.Scenes({});
        if (c.text) assets.Write(kInfoFile, c.text);
        TestEngine t(assets.Config());
        for (int call = 0; call < 3; ++call) EXPECT_EQ(AppInfo::GetAppId(), c.appId);
        EXPECT_EQ(t.log().CountLevel(LogLevel::Warning), c.warnings);
        EXPECT_EQ(t.log().CountLevel(LogLevel::Error), c.errors);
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

TEST(TermTranslatorTest, MissingOrEmptyTranslationsGiveTheFallback) {
    TestEngine t;
    Localization& loc = PlatformSystem::Get().GetLocalization();
    loc.AddTable({"English", "en", false, {{"CLBLoading", "Loading..."}, {"Blank", ""}}});
    ASSERT_TRUE(loc.SetCurrentLanguage("English"));
    struct Case {
        const char* term;
        const char* fallback;  // nullptr: the one-argument form
        const char* expected;
    } cases[] = {
        {"CLBLoading", "Wait", "Loading..."},
        {"CLBLoading", nullptr, "Loading..."},
        {"Absent", "Wait", "Wait"},
        {"Absent", nullptr, "Absent"},
        {"Blank", "Wait", "Wait"},
        {"Blank", nullptr, "Blank"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fallback ? TermTranslator::Translate(c.term, c.fallback)
                             : TermTranslator::Translate(c.term),
                  c.expected)
            << c.term;
}

TEST(TextLocalizeExtensionsTest, TermsAndParametersNeedTheirComponents) {
    TestEngine t;
    GameObject& full = GameObject::Create("Full");
    auto& localize = full.AddComponent<Localize>();
    auto& params = full.AddComponent<LocalizationParams>();
    const Component& text = full.GetTransform();
    EXPECT_EQ(TextLocalizeExtensions::GetLocalize(text), &localize);
    EXPECT_EQ(TextLocalizeExtensions::GetLocalizationParams(text), &params);
    EXPECT_TRUE(TextLocalizeExtensions::SetLocalizedTerm(
        text, "CLBRank", LocalizedParameters{{"rank", 3}, {"name", std::string("Ann")}}));
    EXPECT_EQ(localize.Term(), "CLBRank");
    ASSERT_EQ(params.parameters.size(), 2u);
    EXPECT_EQ(params.parameters[0].name, "rank");
    EXPECT_EQ(params.parameters[0].value, "3");
    EXPECT_TRUE(params.parameters[0].localize);
    EXPECT_EQ(params.parameters[1].value, "Ann");
    TextLocalizeExtensions::SetLocalizedParameter(text, "rank", 1.5f);
    EXPECT_EQ(params.parameters[0].value, "1.5");

    GameObject& termOnly = GameObject::Create("TermOnly");
    auto& onlyLocalize = termOnly.AddComponent<Localize>();
    onlyLocalize.SetTerm("Old");
    const Component& text2 = termOnly.GetTransform();
    EXPECT_FALSE(TextLocalizeExtensions::SetLocalizedTerm(text2, "New", "rank", 1));
    EXPECT_EQ(onlyLocalize.Term(), "Old");
    TextLocalizeExtensions::SetLocalizedParameter(text2, "rank", 1);
    EXPECT_TRUE(TextLocalizeExtensions::SetLocalizedTerm(text2, "New"));
    EXPECT_EQ(onlyLocalize.Term(), "New");

    const Component& bare = GameObject::Create("Bare").GetTransform();
    EXPECT_FALSE(TextLocalizeExtensions::SetLocalizedTerm(bare, "New"));
    EXPECT_EQ(TextLocalizeExtensions::GetLocalize(bare), nullptr);
}
