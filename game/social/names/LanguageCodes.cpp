/*
 * Turns the engine's system language into a short code by using the enum value as an index into a
 * fixed table. SystemLanguageCode asks the platform on its first call and keeps the answer, while
 * CodeOf is a plain lookup without state.
 */
#include "game/social/names/LanguageCodes.h"

#include <array>

#include "engine/platform/PlatformSystem.h"

namespace ringfall {

namespace {

// By the value of rf::SystemLanguage, Afrikaans (0) to ChineseTraditional (41).
constexpr std::array<std::string_view, 42> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo",      "fi",
    "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nn",      "pl",
    "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh_Hans", "zh_Hant",
};
// Unknown must be the first value past the table. A language inserted before it without a code
// stops the build here.
static_assert(static_cast<std::size_t>(rf::SystemLanguage::Unknown) == kCodes.size());

// Sets the code from the engine's system language; true when it is not empty.
bool DetectSystemLanguage(std::string& currentCode) {
    rf::PlatformSystem* platform = rf::PlatformSystem::TryGet();
    const rf::SystemLanguage language =
        platform ? platform->Device().Language() : rf::SystemLanguage::Unknown;
    currentCode = std::string(LanguageCodes::CodeOf(language));
    return !currentCode.empty();
}

}  // namespace

std::string_view LanguageCodes::CodeOf(rf::SystemLanguage language) {
    // A negative value becomes a huge unsigned one, so the single comparison below covers both
    // ends of the range.
    const auto index = static_cast<std::size_t>(language);
    return index < kCodes.size() ? kCodes[index] : defaultCode;
}

const std::string& LanguageCodes::SystemLanguageCode() {
    static const std::string currentCode = [] {
        std::string code;
        DetectSystemLanguage(code);
        return code;
    }();
    return currentCode;
}

}  // namespace ringfall
