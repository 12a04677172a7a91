/*
 * Loads a JSON table of names per language and country and draws from it. LoadConfig fetches the
 * text and hands it to ParseConfig, which either fills the table completely or leaves it empty.
 * RandomName only reads that table, so it gives "" until a load has succeeded.
 */
#include "game/social/names/NamesForLangConfig.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/common/RandomExtensions.h"

namespace ringfall {

RF_COMPONENT(NamesForLangConfig) {
    t.Field("namesConfigRes", &NamesForLangConfig::namesConfigRes);
}

namespace {

constexpr const char* kNamesMissingText = "[NamesForLangConfig] No names table at '{0}'";
constexpr const char* kNamesBadText = "[NamesForLangConfig] Names table '{0}' ignored: {1}";

bool IsBlank(const std::string& s) {
    // The lambda takes unsigned char because std::isspace is undefined for negative char values.
    // An empty string counts as blank.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool ReadStrings(const rf::Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    for (const auto& v : j) {
        if (!v.is_string()) return false;
        // Texts read before a bad element stay in out; ParseConfig then drops the whole entry.
        out.push_back(v.get<std::string>());
    }
    return true;
}

}  // namespace

bool NamesForLangConfig::ParseConfig(const std::string& text, ConfigModel& out,
                                     std::string& error) {
    out = {};
    rf::Result<rf::Json> root = rf::json::TryParse(text);
    auto fail = [&](const char* why) {
        // Drops the items already added, so one bad item rejects the entire table.
        out = {};
        error = why;
        return false;
    };
    if (!root || !root->is_object()) return fail("not a JSON object");
    auto items = root->find("LangNames");
    if (items == root->end() || !items->is_array()) return fail("no \"LangNames\" array");
    for (const auto& item : *items) {
        if (!item.is_object()) return fail("an item is not an object");
        NameForLangItem entry;
        auto lang = item.find("Lang");
        auto country = item.find("Country");
        auto names = item.find("Names");
        if (lang == item.end() || !lang->is_string()) return fail("an item has no \"Lang\" text");
        entry.Lang = lang->get<std::string>();
        // A missing or null country stays "". RandomName can then reach the item for a non-blank
        // country only as the fallback.
        if (country != item.end() && !country->is_null()) {
            if (!country->is_string()) return fail("a \"Country\" is not a text");
            entry.Country = country->get<std::string>();
        }
        if (names != item.end() && !names->is_null() && !ReadStrings(*names, entry.Names))
            return fail("\"Names\" is not an array of texts");
        out.LangNames.push_back(std::move(entry));
    }
    return true;
}

void NamesForLangConfig::LoadConfig() {
    config = {};
    auto text = rf::Resources::Load<rf::TextAsset>(namesConfigRes);
    if (!text) return rf::Log::Error(kNamesMissingText, namesConfigRes);
    std::string error;
    if (!ParseConfig(text->text, config, error))
        rf::Log::Error(kNamesBadText, namesConfigRes, error);
}

std::string NamesForLangConfig::RandomName(rf::SystemLanguage language,
                                           const std::string& country) const {
    const std::string_view wanted = rf::LanguageName(language);
    const NameForLangItem* chosen = nullptr;
    const NameForLangItem* fallback = nullptr;
    const bool anyCountry = IsBlank(country);
    for (const auto& item : config.LangNames) {
        if (item.Lang != wanted) continue;
        // With items English/GB and English/US in that order, "GB" or a blank country stops at the
        // first, while "FR" matches neither and ends with US as the fallback.
        if (anyCountry || item.Country == country) {
            chosen = &item;
            break;
        }
        fallback = &item;
    }
    if (!chosen) chosen = fallback;
    // A matching item without names gives "" too; the fallback is not tried in its place.
    if (!chosen || chosen->Names.empty()) return "";
    return chosen->Names[std::size_t(RandomExtensions::RandomRange(0, int(chosen->Names.size())))];
}

}  // namespace ringfall
