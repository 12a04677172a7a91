#pragma once
// The flags an opponent can carry: languages with a country and a flag image.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/scene/Reflection.h"
#include "engine/platform/DeviceInfo.h"

namespace ringfall {

/// A table of flags, drawn at random but never the same entry twice in a row.
class FlagsForLangConfig : public rf::Component {
public:
    /// One flag: the language its players speak, their country and its image.
    struct FlagForLang {
        rf::SystemLanguage lang = rf::SystemLanguage::Unknown;
        std::string country;
        std::shared_ptr<rf::Image> flag;

        static void Describe(rf::RecordBuilder<FlagForLang>& b);
    };

    /// Serialized: the entries to draw from.
    std::vector<FlagForLang> flags;
    /// Index of the entry drawn last (-1 before the first draw).
    int lastIndex = -1;

    /// An entry at random, never the last one again when there are two or more. An empty
    /// table gives an entry of no language, country or image.
    FlagForLang Random();
};

}  // namespace ringfall

RF_ENUM_NAMES(rf::SystemLanguage, {"Afrikaans", 0}, {"Arabic", 1}, {"Basque", 2}, {"Belarusian", 3},
              {"Bulgarian", 4}, {"Catalan", 5}, {"Chinese", 6}, {"Czech", 7}, {"Danish", 8},
              {"Dutch", 9}, {"English", 10}, {"Estonian", 11}, {"Faroese", 12}, {"Finnish", 13},
              {"French", 14}, {"German", 15}, {"Greek", 16}, {"Hebrew", 17}, {"Hungarian", 18},
              {"Icelandic", 19}, {"Indonesian", 20}, {"Italian", 21}, {"Japanese", 22},
              {"Korean", 23}, {"Latvian", 24}, {"Lithuanian", 25}, {"Norwegian", 26},
              {"Polish", 27}, {"Portuguese", 28}, {"Romanian", 29}, {"Russian", 30},
              {"SerboCroatian", 31}, {"Slovak", 32}, {"Slovenian", 33}, {"Spanish", 34},
              {"Swedish", 35}, {"Thai", 36}, {"Turkish", 37}, {"Ukrainian", 38}, {"Vietnamese", 39},
              {"ChineseSimplified", 40}, {"ChineseTraditional", 41}, {"Unknown", 42});
