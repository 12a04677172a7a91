/*
 * Checks how device facts are derived: the language from a locale, a name or the environment, the
 * screen diagonal from pixels and density, and a device id that is created once and then kept.
 * DeviceIdentity reads its id through a store and saves a new one only when the stored text is not
 * a UUID, so the in-memory store's text and save count show what happened. The desktop device
 * combines these parts, and reports zero for screen facts it cannot know without video.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace rf {
namespace {

TEST(DeviceInfo, LocalesMapToLanguages) {
    // The language part is matched without regard to case ("FR_fr"), and either separator works.
    // An encoding or modifier suffix does not matter. For Chinese the region or script decides the
    // variant, so "zh_CN" is simplified, "zh_TW" traditional and a bare "zh" neither. Several
    // codes may share one language, and "iw" is the older code for Hebrew.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fi_FI.UTF-8", SystemLanguage::Finnish},
        {"en_US", SystemLanguage::English},
        {"de", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"FR_fr", SystemLanguage::French},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
}

TEST(DeviceInfo, LanguageNamesRoundTripAndSettingsAcceptEitherForm) {
    // Unknown has the highest value, 42, so the loop walks 43 values, Unknown included. A language
    // added after it would escape this check.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(LanguageFromName(LanguageName(language)), language) << i;
    }
    EXPECT_EQ(LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    // A value beyond the last language still gets a printable name.
    EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    // Name lookup is exact about case, unlike LanguageFromSetting below, which takes a lower-case
    // name or a locale.
    EXPECT_EQ(LanguageFromName("english"), std::nullopt);
    EXPECT_EQ(LanguageFromSetting("french"), SystemLanguage::French);
    EXPECT_EQ(LanguageFromSetting("es_ES"), SystemLanguage::Spanish);
}

TEST(DeviceInfo, EnvironmentOrderIsLcAllThenLcMessagesThenLang) {
    // The environment belongs to the whole process, so the values are put back at the end. They
    // are copied into strings because a later setenv may invalidate the pointer getenv returned;
    // nullopt marks a variable that was not set.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // Null removes the variable, while "" leaves it set but empty. The cases need both, since an
    // empty variable must also be passed over.
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"de_DE", "fr_FR", "es_ES", SystemLanguage::German},
        {nullptr, "fr_FR", "es_ES", SystemLanguage::French},
        {"", "", "es_ES", SystemLanguage::Spanish},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(LanguageFromEnvironment(), c.expected);
    }
    // The loop above uses EXPECT, not ASSERT, so this restoring runs even after a mismatch.
    for (auto& [name, value] : saved) set(name, value ? value->c_str() : nullptr);
    MemoryDeviceIdStore store;
    EXPECT_EQ(DesktopDevice(store, "German").Language(), SystemLanguage::German);
}

TEST(DeviceInfo, ScreenDiagonalNeedsAKnownDensity) {
    EXPECT_NEAR(ScreenDiagonalInches(1080, 1920, 440), 5.006f, 0.01f);
    EXPECT_NEAR(ScreenDiagonalInches(1536, 2048, 264), 9.697f, 0.01f);
    // An unknown density gives 0 rather than a division by zero or a negative size.
    EXPECT_EQ(ScreenDiagonalInches(1080, 1920, 0), 0.0f);
    EXPECT_EQ(ScreenDiagonalInches(1080, 1920, -3), 0.0f);
}

TEST(DeviceInfo, NewIdsAreDistinctVersionFourUuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = NewRandomUuid();
        ASSERT_TRUE(IsUuid(id)) << id;
        // In the 36-character form, index 14 holds the version digit and index 19 the variant,
        // which must be 8, 9, a or b.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    // Each of these three breaks one rule: a digit short, a letter where a hyphen belongs, and a
    // digit that is not hexadecimal.
    EXPECT_FALSE(IsUuid("123e4567-e89b-12d3-a456-42661417400"));
    EXPECT_FALSE(IsUuid("123e4567xe89b-12d3-a456-426614174000"));
    EXPECT_FALSE(IsUuid("123e4567-e89b-12d3-a456-42661417400g"));
}

TEST(DeviceInfo, IdIsMadeOnceStoredAndReadBack) {
    MemoryDeviceIdStore store;
    std::string first;
    {
        DeviceIdentity identity(store);
        first = identity.Id();
        EXPECT_EQ(identity.Id(), first);
    }
    EXPECT_EQ(store.stored, first);
    // Two calls to Id caused a single save, and below a second identity on the same store causes
    // no more.
    EXPECT_EQ(store.saves, 1);
    DeviceIdentity later(store);  // a later run
    EXPECT_EQ(later.Id(), first);
    EXPECT_EQ(store.saves, 1);
}

TEST(DeviceInfo, AStoredIdThatIsNoUuidIsReplaced) {
    MemoryDeviceIdStore store;
    store.stored = "'; DROP TABLE prefs; --";
    LogCapture log;
    DeviceIdentity identity(store);
    EXPECT_TRUE(IsUuid(identity.Id()));
    // The replacement must reach the store as well, or the next run would get a different id.
    EXPECT_EQ(store.stored, identity.Id());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST(DeviceInfo, DesktopFactsWithoutVideo) {
    MemoryDeviceIdStore store;
    DesktopDevice device(store);
    EXPECT_EQ(device.ScreenDpi(), 0.0f);
    // The diagonal follows from the density, so an unknown density makes this zero too.
    EXPECT_EQ(device.ScreenDiagonal(), 0.0f);
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_FALSE(device.Model().empty());
    EXPECT_TRUE(IsUuid(device.DeviceId()));
}

}  // namespace
}  // namespace rf
