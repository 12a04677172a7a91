// The language code table and the once-per-process device code.

#include <gtest/gtest.h>

#include "engine/platform/PlatformSystem.h"
#include "game/social/names/LanguageCodes.h"
#include "support/TestEngine.h"

namespace ringfall {
namespace {

using rf::SystemLanguage;

// Pins chosen rows of the table, among them the two Chinese scripts, which need more than two
// letters. Unknown and the value 99, which is cast from outside the named languages, both fall
// back to "en".
TEST(LanguageCodes, TableOfCodes) {
    const std::pair<SystemLanguage, std::string_view> cases[] = {
        {SystemLanguage::Afrikaans, "af"},
        {SystemLanguage::English, "en"},
        {SystemLanguage::Finnish, "fi"},
        {SystemLanguage::Hebrew, "he"},
        {SystemLanguage::Indonesian, "id"},
        {SystemLanguage::Norwegian, "nn"},
        {SystemLanguage::SerboCroatian, "sr"},
        {SystemLanguage::Vietnamese, "vi"},
        {SystemLanguage::ChineseSimplified, "zh_Hans"},
        {SystemLanguage::ChineseTraditional, "zh_Hant"},
        {SystemLanguage::Unknown, "en"},
        {static_cast<SystemLanguage>(99), "en"},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(LanguageCodes::CodeOf(language), code) << rf::LanguageName(language);
    // Every known language has a two-letter code, or a Chinese script form.
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
        // Runs through the values below Unknown, so a language added there without a proper code
        // fails with its number in the message.
        const std::string_view code = LanguageCodes::CodeOf(static_cast<SystemLanguage>(i));
        EXPECT_TRUE(code.size() == 2 || code.starts_with("zh_")) << i;
    }
}

// The first lookup in the process fixes the answer, so the device language has to be set before
// it. An earlier lookup under another language would make the first check fail.
TEST(LanguageCodes, DeviceCodeIsWorkedOutOnceAndKept) {
    rf::test::TestEngine test;
    rf::FakeDevice& device = rf::PlatformSystem::Get().UseRecorders().device;
    device.language = SystemLanguage::Finnish;
    EXPECT_EQ(LanguageCodes::SystemLanguageCode(), "fi");
    device.language = SystemLanguage::ChineseSimplified;
    EXPECT_EQ(LanguageCodes::SystemLanguageCode(), "fi");
}

}  // namespace
}  // namespace ringfall
