/*
 * Loads language tables from JSON, keeps one per language name, and answers terms from the current
 * table or a requested one. Tables come in through AddTable or LoadFolder, after which
 * ChooseLanguage or SetCurrentLanguage selects one; until then the current name is empty and
 * Translate finds nothing unless the options name a language. A real change of language calls the
 * registered listeners. ApplyParameters is a separate step that callers run on a text themselves.
 */
#include "engine/platform/Localization.h"

#include "engine/core/Log.h"

#include "engine/core/Json.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rf {

LanguageTableRead ParseLanguageTable(std::string_view json, std::string_view source) {
    LanguageTableRead read;
    // Records a problem without stopping; whether reading goes on is decided at the place that
    // reports it.
    auto error = [&](std::string_view key, std::string_view why) {
        read.errors.push_back(Log::Format("{0}: \"{1}\" {2}", source, key, why));
    };
    Result<Json> parsed = rf::json::TryParse(json);
    if (!parsed || !parsed->is_object()) {
        read.errors.push_back(Log::Format("{0}: not a JSON object", source));
        return read;
    }
    LanguageTable table;
    for (auto& [key, value] : parsed->items()) {
        if (key == "language") {
            if (!value.is_string() || !LanguageFromName(value.get<std::string>())) {
                error(key, "is not a language name");
                // Without a known language name the table could not be filed, so reading stops and
                // read.table stays empty. Wrong values under the other keys cost just that entry.
                return read;
            }
            table.language = value.get<std::string>();
        } else if (key == "code") {
            if (value.is_string())
                table.code = value.get<std::string>();
            else
                error(key, "is not a text");
        } else if (key == "rightToLeft") {
            if (value.is_boolean())
                table.rightToLeft = value.get<bool>();
            else
                error(key, "is not true or false");
        } else if (key == "terms") {
            if (!value.is_object()) {
                error(key, "is not an object");
                continue;
            }
            for (auto& [term, text] : value.items()) {
                if (term.empty())
                    error(term, "is an empty term");
                else if (!text.is_string())
                    error(term, "has a text that is not a string");
                else
                    table.terms.emplace(term, text.get<std::string>());
            }
        } else {
            error(key, "is not a table key");
        }
    }
    // Catches an object that has no "language" key at all, since the loop sees only keys that are
    // present.
    if (table.language.empty()) {
        error("language", "is missing");
        return read;
    }
    read.table = std::move(table);
    return read;
}

std::string FixRightToLeft(std::string_view text, int, bool) {
    return std::string(text);
}

// Scans once from left to right and does not rescan inserted values, so braces inside a value stay
// literal. With "Hi {name}!" and the value "Ann", the brace is at 3 and the close at 8; the name
// is the four characters from 4, and scanning resumes at 9, giving "Hi Ann!".
std::string ApplyParameters(std::string_view text, const ParameterLookup& lookup) {
    auto nameStart = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    auto nameChar = [&](char c) { return nameStart(c) || (c >= '0' && c <= '9'); };
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // An empty lookup function would throw when called, so it is tested first and the text is
        // then copied unchanged.
        if (text[i] == '{' && lookup) {
            std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1 && nameStart(text[i + 1])) {
                std::string_view name = text.substr(i + 1, close - i - 1);
                if (std::all_of(name.begin(), name.end(), nameChar)) {
                    if (std::optional<std::string> value = lookup(name)) {
                        out += *value;
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // When a place is not replaced, just this one character is copied and the scan moves on by
        // one. That way "{a{name}" still gets its inner "{name}" replaced.
        out.push_back(text[i++]);
    }
    return out;
}

void Localization::AddTable(LanguageTable table) {
    std::string name = table.language;
    // Replacing the current language's table changes later translations but calls no listener. Map
    // nodes stay put, so a pointer from Table remains valid and shows the new content.
    tables_[name] = std::move(table);
}

int Localization::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // An asset folder without tables is no fault: the game then shows its terms and fallbacks.
    if (!std::filesystem::exists(folder, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (ec) {
        Log::Error("Localization: cannot read folder {0} ({1})", folder.string(), ec.message());
        return 0;
    }
    // Directory iteration has no defined order. Sorting makes the outcome repeatable when two
    // files hold the same language: of "a.json" and "b.json", the table from "b.json" stays, and
    // both count as loaded.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        LanguageTableRead read = ParseLanguageTable(content.str(), path.string());
        for (const std::string& e : read.errors) Log::Error("Localization: {0}", e);
        // A file that gave no table is skipped after its errors are logged, and the remaining
        // files still load.
        if (!read.table) continue;
        if (tables_.count(read.table->language) != 0)
            Log::Warning("Localization: {0} replaces an earlier {1} table", path.string(),
                         read.table->language);
        AddTable(std::move(*read.table));
        ++loaded;
    }
    return loaded;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : tables_) names.push_back(name);
    return names;
}

const LanguageTable* Localization::Table(std::string_view language) const {
    auto it = tables_.find(language);
    return it == tables_.end() ? nullptr : &it->second;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    if (Table(language) == nullptr) return false;
    // Choosing the language that is already current succeeds without calling the listeners.
    if (current_ == language) return true;
    // The new name is stored before the raise, so listeners that translate or ask for the current
    // language see the new one.
    current_ = std::string(language);
    RaiseLanguageChanged();
    return true;
}

// Each step is tried only if the one before had no table. A German device with English and French
// tables gets English; with French alone it gets French. With no tables, nothing changes.
void Localization::ChooseLanguage(SystemLanguage device) {
    if (SetCurrentLanguage(LanguageName(device))) return;
    if (SetCurrentLanguage(kDefaultLanguage)) return;
    if (!tables_.empty()) SetCurrentLanguage(tables_.begin()->first);
}

bool Localization::IsRightToLeft() const {
    const LanguageTable* table = Table(current_);
    return table != nullptr && table->rightToLeft;
}

std::optional<std::string> Localization::Translate(std::string_view term,
                                                   const TranslateOptions& options) const {
    // There is no fallback to another language: a missing table or term gives no value, and the
    // caller decides what to show.
    const LanguageTable* table = Table(options.language ? *options.language : current_);
    if (table == nullptr) return std::nullopt;
    auto it = table->terms.find(term);
    if (it == table->terms.end()) return std::nullopt;
    // The direction comes from the table being read, which may differ from the current language
    // when the options name one.
    if (options.fixRightToLeft && table->rightToLeft)
        return FixRightToLeft(it->second, options.maxLineLength, options.keepNumbersInPlace);
    return it->second;
}

int Localization::AddLanguageListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Localization::RaiseLanguageChanged() {
    // Listeners added during the raise wait for the next change; one removed during the raise
    // (its owner destroyed by an earlier listener) is not called.
    std::vector<int> ids;
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        // Each id is looked up afresh, because an earlier listener may have added or removed
        // entries and so invalidated positions in the vector.
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == listeners_.end() || !it->second) continue;
        // The call runs on a copy, since a listener may remove itself or make the vector grow,
        // which would destroy the stored function while it is running.
        std::function<void()> listener = it->second;
        // An exception is logged and stops here, so the remaining listeners still run and
        // SetCurrentLanguage returns normally.
        try {
            listener();
        } catch (const std::exception& e) {
            Log::Exception("Language listener", e);
        } catch (...) {
            Log::ExceptionUnknown("Language listener");
        }
    }
}

}  // namespace rf
