#pragma once
// Player names by language and country, read from a JSON text resource.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/DeviceInfo.h"

namespace ringfall {

/// The name table of the resource namesConfigRes:
///
///     { "LangNames": [ { "Lang": "English", "Country": "GB", "Names": ["Ann", ...] }, ... ] }
///
/// "Lang" is a language name as the engine spells it; items are searched in order.
class NamesForLangConfig : public rf::Component {
public:
    static constexpr const char* kDefaultResource = "country_player_names";

    /// The names of one language and country.
    struct NameForLangItem {
        std::string Lang;
        std::string Country;
        std::vector<std::string> Names;
    };
    /// The whole table.
    struct ConfigModel {
        std::vector<NameForLangItem> LangNames;
    };

    /// Serialized: the resource path of the table.
    std::string namesConfigRes = kDefaultResource;
    /// The table read by LoadConfig (empty before, and when the resource is missing or bad).
    ConfigModel config;

    /// Reads the table; a missing or malformed resource gives an empty table and one error.
    void LoadConfig();
    /// A random name of the item of that language whose country matches (any item of the
    /// language when the country is blank; else the last item of the language); "" when there
    /// is none or it has no names.
    std::string RandomName(rf::SystemLanguage language, const std::string& country) const;

    /// Reads a table text; false (and an empty table) when it is not one.
    static bool ParseConfig(const std::string& text, ConfigModel& out, std::string& error);
};

}  // namespace ringfall
