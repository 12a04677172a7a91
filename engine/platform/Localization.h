#pragma once
// The localisation package: term tables per language, the current language, translation of a
// term, right-to-left fixing and named parameters inside texts.

#include "engine/platform/DeviceInfo.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// The texts of one language by term.
struct LanguageTable {
    /// The language's name as LanguageName writes it ("English").
    std::string language;
    /// Its short code ("en").
    std::string code;
    /// Whether the language is written right to left.
    bool rightToLeft = false;
    /// Term to text.
    std::map<std::string, std::string, std::less<>> terms;
};

/// A table read from a JSON text and the problems found in it (file and key named).
struct LanguageTableRead {
    std::optional<LanguageTable> table;
    std::vector<std::string> errors;
};

/// Reads a table: {"language": "English", "code": "en", "rightToLeft": false, "terms": {...}}.
/// A bad entry is reported and skipped; a text that is no such object gives no table.
LanguageTableRead ParseLanguageTable(std::string_view json, std::string_view source);

/// How a term is translated.
struct TranslateOptions {
    /// Fix right-to-left text for display (when the language is written right to left).
    bool fixRightToLeft = true;
    /// Longest line for that fixing; 0 for no limit.
    int maxLineLength = 0;
    /// Leave digits inside right-to-left text in reading order.
    bool keepNumbersInPlace = true;
    /// Language to translate into instead of the current one.
    std::optional<std::string> language;
};

/// Prepares right-to-left text for a display that lays out left to right. No right-to-left
/// language ships yet, so the text comes back as it is.
std::string FixRightToLeft(std::string_view text, int maxLineLength, bool keepNumbersInPlace);

/// Answers the value of a named parameter, or none when it has no value.
using ParameterLookup = std::function<std::optional<std::string>(std::string_view name)>;
/// Replaces each "{name}" (name: a letter or '_' then letters, digits or '_') that the lookup
/// knows; other braces, composite places such as "{0}" among them, stay as they are.
std::string ApplyParameters(std::string_view text, const ParameterLookup& lookup);

/// The localisation service.
class Localization {
public:
    /// Folder of the tables inside the assets.
    static constexpr std::string_view kFolder = "localization";
    /// The language used when the device's has no table.
    static constexpr std::string_view kDefaultLanguage = "English";

    /// Adds a table, replacing one of the same language.
    void AddTable(LanguageTable table);
    /// Loads every *.json table of a folder in name order; logs each problem (a missing folder is
    /// none). Answers the number of tables loaded.
    int LoadFolder(const std::filesystem::path& folder);
    /// The languages that have a table, in name order.
    std::vector<std::string> Languages() const;
    /// The table of a language, if loaded.
    const LanguageTable* Table(std::string_view language) const;

    /// The current language; empty while no table is loaded.
    const std::string& CurrentLanguage() const { return current_; }
    /// Makes a language current; false (nothing changes) when it has no table. Tells the
    /// listeners when the language changed.
    bool SetCurrentLanguage(std::string_view language);
    /// Makes the device's language current when it has a table, else English, else the first.
    void ChooseLanguage(SystemLanguage device);
    /// True when the current language is written right to left.
    bool IsRightToLeft() const;

    /// The term's text in the current language (or the options' language); none when the term
    /// is missing there. An entry written empty comes back empty.
    std::optional<std::string> Translate(std::string_view term,
                                         const TranslateOptions& options = {}) const;

    /// Calls the listener after each change of the current language; answers an id.
    int AddLanguageListener(std::function<void()> listener);
    /// Removes a listener added earlier.
    void RemoveLanguageListener(int id);

private:
    void RaiseLanguageChanged();

    std::map<std::string, LanguageTable, std::less<>> tables_;
    std::string current_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace rf
