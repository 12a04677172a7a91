/*
 * Checks term lookup, language choice, change listeners, table parsing and parameter replacement,
 * then the tables shipped with the game. Tables enter a Localization through AddTable or from a
 * folder of JSON files, and Translate reads the current language unless the options name another.
 * A missing term gives no value, which differs from an entry whose text is empty. Bad input is
 * reported entry by entry or file by file, and what is valid remains usable.
 */
#include "engine/platform/Localization.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rf {
namespace {

// The French table lacks "Empty" on purpose, so a lookup that fell back to English would show up.
Localization TwoLanguages() {
    Localization loc;
    loc.AddTable({"English", "en", false, {{"CLBLoading", "Loading..."}, {"Empty", ""}}});
    loc.AddTable({"French", "fr", false, {{"CLBLoading", "Chargement..."}}});
    loc.SetCurrentLanguage("English");
    return loc;
}

TEST(Localization, TranslateGivesNoneForAMissingTermAndEmptyForAnEmptyEntry) {
    Localization loc = TwoLanguages();
    EXPECT_EQ(loc.Translate("CLBLoading"), "Loading...");
    EXPECT_EQ(loc.Translate("Missing"), std::nullopt);
    EXPECT_EQ(loc.Translate("Empty"), "");
    TranslateOptions french;
    french.language = "French";
    EXPECT_EQ(loc.Translate("CLBLoading", french), "Chargement...");
    EXPECT_EQ(loc.Translate("Empty", french), std::nullopt) << "no fallback to another language";
    french.language = "Klingon";
    // A language without a table behaves like a missing term.
    EXPECT_EQ(loc.Translate("CLBLoading", french), std::nullopt);
}

TEST(Localization, LanguageIsTheDevicesWhenItHasATableElseEnglish) {
    Localization loc = TwoLanguages();
    loc.ChooseLanguage(SystemLanguage::French);
    EXPECT_EQ(loc.CurrentLanguage(), "French");
    loc.ChooseLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    // A refused language leaves the current one in place, as the next line shows.
    EXPECT_FALSE(loc.SetCurrentLanguage("Japanese"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    Localization none;
    none.ChooseLanguage(SystemLanguage::English);
    // With no tables there is not even English to fall back on, so the current language stays
    // empty.
    EXPECT_EQ(none.CurrentLanguage(), "");
    EXPECT_EQ(none.Translate("CLBLoading"), std::nullopt);
}

TEST(Localization, ListenersHearRealChangesOnlyAndMayRemoveOthers) {
    Localization loc = TwoLanguages();
    std::vector<std::string> heard;
    int second = 0;
    // Captures second by reference because that id is assigned only after this listener is added.
    // By the time the listener runs, the id is known.
    loc.AddLanguageListener([&] {
        heard.push_back("first:" + loc.CurrentLanguage());
        // Removes a listener whose turn has not yet come in the same round, so it must not be
        // called any more. The second language change repeats the removal with an id that is
        // already gone, which must do no harm.
        loc.RemoveLanguageListener(second);
    });
    second = loc.AddLanguageListener([&] { heard.push_back("second"); });
    loc.AddLanguageListener([] { throw std::runtime_error("listener failed"); });
    LogCapture log;
    loc.SetCurrentLanguage("English");  // no change, no call
    loc.SetCurrentLanguage("French");
    loc.SetCurrentLanguage("English");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:French", "first:English"}));
    // Two real changes, with one throwing listener in each; the exception is logged and does not
    // reach SetCurrentLanguage's caller.
    EXPECT_EQ(log.CountLevel(LogLevel::Exception), 2);
}

TEST(Localization, TablesReportEachBadEntryAndKeepTheRest) {
    LanguageTableRead read = ParseLanguageTable(
        R"({"language": "German", "code": "de", "extra": 1,
            "terms": {"A": "a", "B": 5, "": "empty", "C": null, "D": "d"}})",
        "de.json");
    ASSERT_TRUE(read.table);
    // Of the five terms only "A" and "D" are usable.
    EXPECT_EQ(read.table->terms.size(), 2u);
    EXPECT_EQ(read.table->terms.at("D"), "d");
    // Errors inside the terms come in sorted key order, not file order: the empty key stands after
    // "B" in the text but is reported before it.
    EXPECT_EQ(read.errors,
              (std::vector<std::string>{"de.json: \"extra\" is not a table key",
                                        "de.json: \"\" is an empty term",
                                        "de.json: \"B\" has a text that is not a string",
                                        "de.json: \"C\" has a text that is not a string"}));
    // These fail as a whole: the wrong top-level type, broken syntax, no language, and a language
    // that is not known. Each gives a single error and no table.
    for (const char* bad : {"[]", "{", R"({"terms": {}})", R"({"language": "Elvish"})"}) {
        LanguageTableRead r = ParseLanguageTable(bad, "bad.json");
        EXPECT_FALSE(r.table) << bad;
        EXPECT_EQ(r.errors.size(), 1u) << bad;
    }
}

TEST(Localization, FolderLoadSkipsBrokenFilesAndLogsThem) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "rf_loc_test";
    // Clears leftovers of an interrupted run, which could change the counts below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // LoadFolder reads the file.
    std::ofstream(dir / "en.json") << R"({"language": "English", "terms": {"A": "a"}})";
    std::ofstream(dir / "broken.json") << "{ nope";
    std::ofstream(dir / "notes.txt") << "ignored";
    Localization loc;
    LogCapture log;
    // The result counts loaded tables: en.json is one, broken.json is logged as an error and
    // notes.txt is passed over without one.
    EXPECT_EQ(loc.LoadFolder(dir), 1);
    EXPECT_EQ(loc.Languages(), std::vector<std::string>{"English"});
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(loc.LoadFolder(dir / "missing"), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "a missing folder is no error";
    std::filesystem::remove_all(dir);
}

TEST(Localization, NamedParametersReplaceOnlyKnownNames) {
    ParameterLookup lookup = [](std::string_view name) -> std::optional<std::string> {
        if (name == "NAME") return "Zoë";
        if (name == "score_2") return "120";
        return std::nullopt;
    };
    // An unknown name such as "{0}" or "{UNKNOWN}" stays as written, and so does a name with a
    // space or without its closing brace. In "{}{{NAME}}" only the innermost pair is replaced,
    // which leaves the outer braces around the value.
    const std::pair<const char*, const char*> cases[] = {
        {"Hi {NAME}!", "Hi Zoë!"},
        {"{NAME} scored {score_2}", "Zoë scored 120"},
        {"Perfect\n+{0}", "Perfect\n+{0}"},
        {"{UNKNOWN} {NAME}", "{UNKNOWN} Zoë"},
        {"{ NAME} {NAME", "{ NAME} {NAME"},
        {"{}{{NAME}}", "{}{Zoë}"},
        {"", ""},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(ApplyParameters(text, lookup), expected) << text;
    // Without a lookup no name is known, so the text comes back unchanged.
    EXPECT_EQ(ApplyParameters("{NAME}", nullptr), "{NAME}");
    // Text with no right-to-left letters must keep its order.
    EXPECT_EQ(FixRightToLeft("abc 123", 0, true), "abc 123");
}

TEST(Localization, ShippedTablesCoverEveryEnglishTerm) {
    Localization loc;
    LogCapture log;
    int loaded = loc.LoadFolder(std::filesystem::path(RINGFALL_ASSET_DIR) / Localization::kFolder);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    ASSERT_GE(loaded, 1);
    const LanguageTable* english = loc.Table("English");
    // Fatal on failure because the table is dereferenced below.
    ASSERT_NE(english, nullptr);
    for (const char* term :
         {"CLBLoading", "CLBLoadingFailure", "CLBNameMe", "CLBNoRankingEntry",
          "CLBOutOfLeaderboard", "RateShareHelperRateTitle", "RateShareHelperActionRate",
          "RateShareHelperActionDecline", "RateShareHelperActionLater", "UILoc_WEEKDAY_SUN",
          "UILoc_WEEKDAY_MON", "UILoc_WEEKDAY_TUES", "UILoc_WEEKDAY_WED", "UILoc_WEEKDAY_THUR",
          "UILoc_WEEKDAY_FRI", "UILoc_WEEKDAY_SAT", "SoundButtonMusic", "SoundButtonSound",
          "SoundButtonVibration"})
        EXPECT_NE(english->terms.count(term), 0u) << term;
    for (const std::string& language : loc.Languages()) {
        const LanguageTable* table = loc.Table(language);
        EXPECT_FALSE(table->code.empty()) << language;
        for (const auto& [term, text] : english->terms) {
            auto it = table->terms.find(term);
            // ASSERT stops the test here, since the next line would otherwise dereference the end
            // iterator.
            ASSERT_NE(it, table->terms.end()) << language << " lacks " << term;
            EXPECT_FALSE(it->second.empty()) << language << " " << term;
        }
        // All the English terms were found above and keys are unique, so equal sizes mean the
        // table has no term that English lacks.
        EXPECT_EQ(table->terms.size(), english->terms.size()) << language << " has extra terms";
    }
}

}  // namespace
}  // namespace rf
