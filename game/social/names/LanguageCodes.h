#pragma once
// The device's system language as a short language code.

#include <string>
#include <string_view>

#include "engine/platform/DeviceInfo.h"

namespace ringfall {

/// Language codes: ISO 639-1 two-letter codes, "zh_Hans" and "zh_Hant" for the two Chinese
/// scripts, "nn" for Norwegian and "sr" for Serbo-Croatian.
class LanguageCodes {
public:
    /// The code used when the system language is not recognised.
    static constexpr std::string_view defaultCode = "en";

    /// The device's language code, worked out the first time it is asked for and kept for the
    /// rest of the process (later changes of the device language are not followed).
    static const std::string& SystemLanguageCode();
    /// The code of a system language; defaultCode for Unknown and values outside the set.
    static std::string_view CodeOf(rf::SystemLanguage language);
};

}  // namespace ringfall
