/*
 * Works out the system language, a lasting device id, the screen's density and size, and the
 * system and model names. Language texts are matched against two constant tables, one of full
 * names indexed by enum value and one of locale codes. DesktopDevice settles the language and app
 * identifier once, in its constructor, while screen, system and model are queried again on each
 * call. The id is made on demand: DeviceIdentity asks its store first and generates and saves a
 * UUID only when the stored text has the wrong form. Queries that fail give a fallback such as 0
 * or "Desktop" instead of an error.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Ascii.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Hex.h"
#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/storage/Prefs.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>

namespace rf {

namespace {

// Indexed by the numeric value of SystemLanguage, so the order must match the enum exactly:
// English is 10 in both, Unknown is 42. A language added to one must be added at the same place in
// the other, and the array size raised.
constexpr std::array<std::string_view, 43> kLanguageNames = {"Afrikaans",
                                                             "Arabic",
                                                             "Basque",
                                                             "Belarusian",
                                                             "Bulgarian",
                                                             "Catalan",
                                                             "Chinese",
                                                             "Czech",
                                                             "Danish",
                                                             "Dutch",
                                                             "English",
                                                             "Estonian",
                                                             "Faroese",
                                                             "Finnish",
                                                             "French",
                                                             "German",
                                                             "Greek",
                                                             "Hebrew",
                                                             "Hungarian",
                                                             "Icelandic",
                                                             "Indonesian",
                                                             "Italian",
                                                             "Japanese",
                                                             "Korean",
                                                             "Latvian",
                                                             "Lithuanian",
                                                             "Norwegian",
                                                             "Polish",
                                                             "Portuguese",
                                                             "Romanian",
                                                             "Russian",
                                                             "SerboCroatian",
                                                             "Slovak",
                                                             "Slovenian",
                                                             "Spanish",
                                                             "Swedish",
                                                             "Thai",
                                                             "Turkish",
                                                             "Ukrainian",
                                                             "Vietnamese",
                                                             "ChineseSimplified",
                                                             "ChineseTraditional",
                                                             "Unknown"};

// One row of the code table. Several codes may lead to one language, as "nb", "nn" and "no" do to
// Norwegian. Codes must be written in lower case, because the lookup lowers its input before
// comparing.
struct CodeLanguage {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes (and the older or sibling codes systems still report) to languages.
constexpr CodeLanguage kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// Strips spaces, tabs and line ends from both ends; inner spaces stay. A text of nothing but
// whitespace is emptied by the first erase, and the second search then finds nothing, so the
// result is empty.
std::string Trimmed(std::string text) {
    std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace

// The cast to an unsigned index turns a negative enum value into a huge one, so a single upper
// bound check covers both ends of the range.
std::string_view LanguageName(SystemLanguage language) {
    auto index = static_cast<std::size_t>(language);
    if (index >= kLanguageNames.size()) return "Unknown";
    return kLanguageNames[index];
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// Splits off the language code and looks it up whole, so "fil" does not match "fi". For
// "fi_FI.UTF-8" the cut at '.' leaves "fi_FI", the code is "fi" and the rest "fi", giving Finnish.
// "C" matches no row and gives Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_REGION | -Script | -REGION][.codeset][@modifier]
    std::size_t cut = locale.find_first_of(".@");
    // When no separator is found the position is npos, and substr then takes the whole text, so a
    // bare "nb" passes through both cuts unchanged.
    std::string_view base = locale.substr(0, cut);
    std::size_t sep = base.find_first_of("_-");
    std::string code = AsciiLowered(base.substr(0, sep));
    std::string rest =
        sep == std::string_view::npos ? std::string() : AsciiLowered(base.substr(sep + 1));
    for (const CodeLanguage& entry : kCodes) {
        if (entry.code != code) continue;
        // Only Chinese depends on what follows the code; "pt-BR" and "pt" both end here as
        // Portuguese.
        if (entry.language != SystemLanguage::Chinese || rest.empty()) return entry.language;
        // The script when given, else the region that uses it.
        if (rest.rfind("hans", 0) == 0 || rest == "cn" || rest == "sg")
            return SystemLanguage::ChineseSimplified;
        // The script is tested as a prefix because a region may follow it: "zh-Hant-HK" leaves
        // "hant-hk". Regions must match in full.
        if (rest.rfind("hant", 0) == 0 || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    return SystemLanguage::Unknown;
}

// Full names are tried first, in any letter case, so "chinesesimplified" works as well as "zh_CN".
// Text that is no name is then read as a locale.
SystemLanguage LanguageFromSetting(std::string_view setting) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (AsciiEqualsNoCase(kLanguageNames[i], setting)) return static_cast<SystemLanguage>(i);
    return LanguageFromLocale(setting);
}

SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even when its value gives Unknown:
        // with LC_ALL=C and LANG=fi_FI the answer is Unknown, and LANG is not consulted. An empty
        // variable counts as unset.
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

float ScreenDiagonalInches(int widthPixels, int heightPixels, float dpi) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // densities.
    if (!(dpi > 0)) return 0;
    // Squaring in double avoids the int overflow that large sizes would cause. Example: 1920 by
    // 1080 pixels at 96 dpi is about 2202.9 pixels across, or 22.9 inches.
    double w = widthPixels, h = heightPixels;
    return static_cast<float>(std::sqrt(w * w + h * h) / dpi);
}

// Checks the form alone: length, dashes at their four places and hex digits of either case
// elsewhere. The version and variant digits are not looked at.
bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string NewRandomUuid() {
    std::array<std::uint8_t, 16> bytes{};
    try {
        SecureRandom::Fill(bytes);
    } catch (const CryptoError&) {
        std::random_device device;
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(device());
    }
    // The high four bits become 4 and the low four stay random: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become binary 10, so this byte's first hex digit is 8, 9, a or b: 0xFF
    // turns into 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the places
        // IsUuid expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        AppendHexByte(text, bytes[i]);
    }
    return text;
}

std::string PrefsDeviceIdStore::Load() {
    return Prefs::GetString(kDeviceIdKey);
}

void PrefsDeviceIdStore::Save(const std::string& id) {
    Prefs::SetString(kDeviceIdKey, id);
    // SetString alone does not request the write, hence the explicit Save. A failure is only
    // logged; DeviceIdentity still holds the id, so it stays the same for the rest of the run.
    if (!Prefs::Save()) Log::Error("Device id not stored: the preferences could not be written");
}

// The store is read at most once per identity, since id_ is never empty after the first call. The
// returned reference points at id_ and must not outlive this object.
const std::string& DeviceIdentity::Id() {
    if (!id_.empty()) return id_;
    std::string stored = store_.Load();
    if (IsUuid(stored)) {
        // Lowered in memory only; the store keeps its own spelling, and each run lowers it again
        // to the same id.
        id_ = AsciiLowered(stored);
        return id_;
    }
    if (!stored.empty()) Log::Warning("Stored device id is not a UUID; a new one is made");
    id_ = NewRandomUuid();
    store_.Save(id_);
    return id_;
}

// An empty argument means "use the default": the environment for the language, the game identity
// for the app identifier. The store is only referenced here, so it must outlive the device; no id
// is loaded until DeviceId is called.
DesktopDevice::DesktopDevice(DeviceIdStore& idStore, std::string_view languageSetting,
                             std::string_view appIdentifier)
    : language_(languageSetting.empty() ? LanguageFromEnvironment()
                                        : LanguageFromSetting(languageSetting)),
      appIdentifier_(appIdentifier.empty() ? std::string_view(Game().appIdentifier)
                                           : appIdentifier),
      identity_(idStore) {
    // The warning is for a given setting only; an environment that names no known language gives
    // Unknown silently.
    if (!languageSetting.empty() && language_ == SystemLanguage::Unknown)
        Log::Warning("Language setting \"{0}\" names no known language", languageSetting);
}

float DesktopDevice::ScreenDpi() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
    float diagonal = 0;
    // Display 0 is the first one, and only the diagonal density is asked for; SDL accepts null for
    // the horizontal and vertical ones.
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal > 0 ? diagonal : 0;
}

float DesktopDevice::ScreenDiagonal() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
    // An unknown density arrives as 0 and makes the diagonal 0 too, so callers need to check for
    // just one "cannot tell" value.
    return ScreenDiagonalInches(mode.w, mode.h, ScreenDpi());
}

std::string DesktopDevice::OperatingSystem() const {
    utsname info{};
    // When uname fails, SDL's platform name stands in, without release or machine.
    if (uname(&info) != 0) return SDL_GetPlatform();
    return Log::Format("{0} {1} {2}", info.sysname, info.release, info.machine);
}

std::string DesktopDevice::Model() const {
    // The product name only: serial numbers and hardware ids are never read.
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string name;
    if (in) std::getline(in, name);
    name = Trimmed(name);
    // A file that is missing, unreadable or blank leaves name empty, and all three cases end in
    // "Desktop".
    return name.empty() ? std::string("Desktop") : name;
}

}  // namespace rf
