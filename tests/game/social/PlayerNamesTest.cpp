// Bot names: the cache file and its refresh rules over a moved clock, harvesting a board,
// drawing distinct names; names and flags by language and country.

#include <fstream>
#include <iterator>

#include "SocialFixture.h"
#include "engine/core/Random.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/Scene.h"
#include "game/social/names/CountryPlayerNames.h"
#include "game/social/names/PlayerNames.h"

using namespace ringfall;
using namespace ringfall::test;

namespace {

// Public code of the board on the test server. IsLoading takes it to tell whether a request for
// that board is still out.
const std::string kPub = DreamloTestServer::kPublicCode;

// Tests put the cache file and the server rows in place before they call Start, because Start
// already runs a frame and the component reads its cache in that time.
class PlayerNamesTest : public SocialFixture {
protected:
    std::string CachePath() const { return t.DataDir() + "/playernames.json"; }
    // Writes a well-formed cache holding Name0, Name1 and so on, dated daysAgo before the current
    // wall clock. Fractions count: 7.001 days is 604886.4 seconds, 86.4 more than a week. With
    // names at 0 the playerNames key would be absent rather than an empty array.
    void WriteCache(int names, double daysAgo) {
        rf::Json cache = rf::Json::object();
        // The subtraction is done after a cast to the clock's own unit. With a floating-point
        // duration the result would be a floating-point time point, which does not convert
        // implicitly to a system_clock one.
        auto instant =
            rf::WallClock::Now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                       std::chrono::duration<double>(daysAgo * 86400));
        cache["storeDate"] = PlayerNames::FormatStoreDate(instant);
        for (int i = 0; i < names; ++i) cache["playerNames"].push_back("Name" + std::to_string(i));
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before a scene is loaded.
        std::ofstream(CachePath()) << cache.dump();
    }
    /// A scene with the platform and the bot names; steps the first frame.
    PlayerNames& Start() {
        t.LoadScene(R"({"objects":[{"name":"DreamloPlatform","components":[
            {"type":"DreamloSocialPlatform"},
            {"type":"DreamloLeaderBoard","board":"Main"}]},
            {"name":"Bots","components":[{"type":"PlayerNames","dreamloLeaderboardId":"pubA1"}]}]})");
        t.Step();
        // Dereferenced without a check, so the component must have registered itself by the end of
        // the first step.
        return *PlayerNames::Instance();
    }
    // True once the server lists a target ending in /pipe, the request that fetches the board's
    // rows.
    bool Refreshed() {
        for (const auto& target : server.Targets())
            if (target.ends_with("/pipe")) return true;
        return false;
    }
    // Parsing throws on malformed text, so a half-written cache fails the calling test.
    rf::Json ReadCache() {
        std::ifstream in(CachePath());
        return rf::Json::parse(in);
    }
};

}  // namespace

TEST_F(PlayerNamesTest, FirstStartHarvestsTheBoardIntoTheCache) {
    // Six rows become four names. Player1700000000 is dropped as a generated name, the second Ann
    // as a duplicate, and the rest keep the order of the board.
    server.Seed({{"GamePlay_a", 30, 0, "Ann"},
                 {"GamePlay_b", 20, 0, "Player1700000000"},
                 {"GamePlay_c", 10, 0, "  Cid Lee  "},
                 {"GamePlay_d", 9, 0, " Player"},
                 {"GamePlay_e", 8, 0, "<color=red>Eve</color>"},
                 {"GamePlay_f", 7, 0, "Ann"}});
    Advance(3);
    PlayerNames& names = Start();
    // The answer needs further frames to arrive, so the appearance of the file serves as the
    // signal that the harvest is done.
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(CachePath()); }));
    EXPECT_TRUE(Refreshed());
    rf::Json cache = ReadCache();
    // The file holds the date first, then the names.
    std::ifstream raw(CachePath());
    // The raw text is read because key order shows only there: sorted by name, playerNames would
    // come ahead of storeDate.
    const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.starts_with(R"({"storeDate":")")) << text;
    EXPECT_NE(text.find(R"(","playerNames":["Ann",)"), std::string::npos) << text;
    std::vector<std::string> stored = cache["playerNames"];
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0], "Ann");
    EXPECT_EQ(stored[1], "Cid Lee");
    // The row was " Player". Its leading space hides the prefix from the test for generated names,
    // so it is kept and then trimmed.
    EXPECT_EQ(stored[2], "Player");  // the test is made before trimming
    EXPECT_EQ(stored[3].find("<color"), std::string::npos) << "harvested names are filtered";
    EXPECT_EQ(names.CachedNames(), stored);
    // The store date: local ISO 8601 with the offset, and it reads back as now.
    const std::string date = cache["storeDate"];
    // Exact equality holds only while the wall clock stands still between the write of the cache
    // and this check.
    EXPECT_EQ(date, PlayerNames::FormatStoreDate(rf::WallClock::Now()));
    EXPECT_EQ(PlayerNames::ParseStoreDate(date)->ticks, rf::DateTime::Now().ticks);
    EXPECT_EQ(names.LastStoreDate().ticks, rf::DateTime::Now().ticks);
    // Only the cache file is in the folder: it was written in one piece.
    for (const auto& f : std::filesystem::directory_iterator(t.DataDir()))
        EXPECT_FALSE(f.path().filename().string().starts_with("playernames.json.")) << f.path();
}

// The cases bracket the two rules: 60 names pass and 49 do not, an age of 3 days passes and one of
// 7.001 days does not. Either failure alone is enough to ask for a refresh.
TEST_F(PlayerNamesTest, RefreshRulesOverTheClock) {
    struct Case {
        const char* what;
        int names;
        double daysAgo;
        bool refresh;
    } cases[] = {
        {"60 names, 3 days old", 60, 3, false},
        {"60 names, 8 days old", 60, 8, true},
        {"60 names, just over 7 days old", 60, 7.001, true},
        {"49 names, an hour old", 49, 1.0 / 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCache(c.names, c.daysAgo);
        Advance(3);
        // The instance of the previous round has to go first, since a second PlayerNames would
        // remove itself and the old one would keep its names. In the first round both pointers are
        // null.
        if (PlayerNames* old = PlayerNames::Instance()) rf::Destroy(&old->GetGameObject());
        if (DreamloSocialPlatform* p = DreamloSocialPlatform::Instance())
            rf::Destroy(&p->GetGameObject());
        // Destruction is carried out by the frame, so one step must pass before the next scene is
        // loaded.
        t.Step();
        PlayerNames& names = Start();
        // Names from an expired or short cache are still loaded and usable while the refresh is
        // under way.
        EXPECT_EQ(int(names.CachedNames().size()), c.names);
        // Checked right after the first frame, while a request that was started is still
        // unanswered. True therefore means that this start asked for the board.
        EXPECT_EQ(DreamloSocialPlatform::Instance()->IsLoading(kPub), c.refresh);
    }
}

TEST_F(PlayerNamesTest, BadCachesCountAsMissing) {
    // Valid JSON padded with spaces beyond the limit. The spaces do not harm the parse, so size is
    // the one reason to refuse it.
    std::string big(PlayerNames::kMaxCacheBytes + 1, ' ');
    big.replace(0, 60, R"({"storeDate":"2024-01-01T00:00:00+00:00","playerNames":["A"]})");
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "{\"playerNames\": [\"A\""},
        {"no names", R"({"storeDate":"2024-01-01T00:00:00+00:00"})"},
        {"no date", R"({"playerNames":["A"]})"},
        {"a bad date", R"({"storeDate":"yesterday","playerNames":["A"]})"},
        {"too large", big},
    };
    server.Seed({{"GamePlay_a", 30, 0, "Ann"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Truncation matters from the second round on, when the file holds the good cache that the
        // previous harvest wrote.
        std::ofstream(CachePath(), std::ios::binary | std::ios::trunc) << c.text;
        if (PlayerNames* old = PlayerNames::Instance()) rf::Destroy(&old->GetGameObject());
        if (DreamloSocialPlatform* p = DreamloSocialPlatform::Instance())
            rf::Destroy(&p->GetGameObject());
        t.Step();
        Advance(3);
        PlayerNames& names = Start();
        // This tells a refused cache from an accepted one. The refresh below does not, because a
        // short list that was read correctly asks for one too.
        EXPECT_TRUE(names.CachedNames().empty());
        EXPECT_TRUE(DreamloSocialPlatform::Instance()->IsLoading(kPub))
            << "a missing cache refreshes";
        // Waits for the harvest so that each round ends with a complete cache. The file is read
        // straight after the names appear, so it must be written no later than the step that sets
        // them.
        ASSERT_TRUE(StepUntil([&] { return !names.CachedNames().empty(); }));
        EXPECT_EQ(ReadCache()["playerNames"], rf::Json::array({"Ann"}));
    }
}

TEST_F(PlayerNamesTest, DrawsDistinctNamesAndMakesUpTheRest) {
    // Ten cached names join the fifty built-in ones, which gives the 60 candidates counted on
    // below.
    std::ofstream(CachePath())
        << R"({"storeDate":")" + PlayerNames::FormatStoreDate(rf::WallClock::Now()) +
               R"(","playerNames":["H0","H1","H2","H3","H4","H5","H6","H7","H8","H9"]})";
    Advance(3);
    PlayerNames& names = Start();
    ASSERT_EQ(names.CachedNames().size(), 10u);
    EXPECT_TRUE(names.RandomPlayerNames(0).empty());
    // Two built-in names with awkward characters are pinned: the first contains a single
    // backslash, the second is spelled as UTF-8 bytes so that the check does not depend on the
    // encoding of this source.
    EXPECT_EQ(std::string(PlayerNames::EmbededNames[32]), "# Wait for \\ *");
    EXPECT_EQ(std::string(PlayerNames::EmbededNames[33]), "\xe3\x80\xa2 \xe3\x83\xbd demeanor");

    // A draw of three from sixty misses a given name 57 times in 60, so a single draw would say
    // little about the exclusion list.
    for (int round = 0; round < 20; ++round) {
        auto three = names.RandomPlayerNames(3, {"Waste"});
        EXPECT_EQ(three.size(), 3u);
        EXPECT_EQ(std::count(three.begin(), three.end(), "Waste"), 0);
    }
    // 60 candidates and 70 asked: the last 10 are made up, distinct, in range.
    auto seventy = names.RandomPlayerNames(70);
    ASSERT_EQ(seventy.size(), 70u);
    std::set<std::string> distinct(seventy.begin(), seventy.end());
    EXPECT_EQ(distinct.size(), 70u);
    // Made-up names come after all candidates, so they start at index 60. The six letters of
    // Player are skipped to read the number, which lies in 1230 to 6788 with both ends included.
    for (int i = 60; i < 70; ++i) {
        ASSERT_TRUE(seventy[std::size_t(i)].starts_with("Player")) << seventy[std::size_t(i)];
        int n = std::stoi(seventy[std::size_t(i)].substr(6));
        EXPECT_GE(n, 1230);
        EXPECT_LE(n, 6788);
    }
    // More than exist: every distinct name once, then a warning, not an endless loop.
    auto all = names.RandomPlayerNames(60 + 5559 + 10, {"Player1230"});
    EXPECT_EQ(all.size(), 60u + 5558u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(t.log().Count("[PlayerNames] Only 5618 of 5629 distinct names exist"), 1);
}

TEST_F(PlayerNamesTest, SecondInstanceRemovesItsObject) {
    PlayerNames& first = Start();
    // The first instance outlives the loading of another scene. The newcomer finds it registered
    // and takes its whole object away, which Find can confirm after a step.
    t.LoadScene(R"({"objects":[{"name":"Again","components":[{"type":"PlayerNames"}]}]})");
    t.Step();
    EXPECT_EQ(PlayerNames::Instance(), &first);
    EXPECT_EQ(rf::GameObject::Find("Again"), nullptr);
}

TEST(StoreDate, FormatAndParse) {
    using namespace std::chrono;
    // 2024-03-05 14:30:00.25 UTC
    auto instant = system_clock::time_point(seconds(1709649000)) + milliseconds(250);
    // The text is in local time, so its hour depends on the zone of the machine. Only the fraction
    // is compared as text; the instant is checked by reading it back.
    std::string text = PlayerNames::FormatStoreDate(instant);
    EXPECT_NE(text.find(".25"), std::string::npos) << text;
    EXPECT_EQ(text.find(".250"), std::string::npos) << "trailing zeros are dropped: " << text;
    EXPECT_EQ(PlayerNames::ParseStoreDate(text)->ticks, rf::DateTime::FromSystem(instant).ticks);
    // An offset is honoured: these three are one instant.
    auto a = PlayerNames::ParseStoreDate("2024-03-05T14:30:00Z");
    auto b = PlayerNames::ParseStoreDate("2024-03-05T16:30:00+02:00");
    auto c = PlayerNames::ParseStoreDate("2024-03-05T09:00:00.0000000-05:30");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->ticks, b->ticks);
    EXPECT_EQ(a->ticks, c->ticks);
    EXPECT_EQ(a->ticks,
              rf::DateTime::FromSystem(system_clock::time_point(seconds(1709649000))).ticks);
    // In order: nothing, a date without a time, month 13, an offset without minutes, a point
    // without digits, and a stray character after a complete date.
    for (const char* bad : {"", "2024-03-05", "2024-13-05T00:00:00", "2024-03-05T00:00:00+2",
                            "2024-03-05T00:00:00.+01:00", "2024-03-05T00:00:00+01:00x"})
        EXPECT_FALSE(PlayerNames::ParseStoreDate(bad)) << bad;
}

namespace {

// A scene object with the three components, the flags given inline.
constexpr const char* kCountryScene = R"({"objects":[{"name":"Opponents","components":[
    {"type":"FlagsForLangConfig","flags":[%FLAGS%]},
    {"type":"NamesForLangConfig","namesConfigRes":"%RES%"},
    {"type":"CountryPlayerNames"}]}]})";

// Fills the two markers, whose lengths are the 7 and the 5. The flags argument is a
// comma-separated list of objects without brackets, so an empty string gives an empty array.
std::string CountryScene(const std::string& flags, const std::string& res) {
    std::string s = kCountryScene;
    s.replace(s.find("%FLAGS%"), 7, flags);
    s.replace(s.find("%RES%"), 5, res);
    return s;
}

}  // namespace

TEST(NamesForLang, FallbackRules) {
    NamesForLangConfig config;
    std::string error;
    // Items have at most one name each, so the random pick has a fixed result and shows which item
    // was chosen. Both an empty Names list and an absent one parse.
    ASSERT_TRUE(NamesForLangConfig::ParseConfig(R"({"LangNames":[
        {"Lang":"English","Country":"US","Names":["Ushi"]},
        {"Lang":"English","Country":"GB","Names":["Gwen"]},
        {"Lang":"French","Country":"FR","Names":[]},
        {"Lang":"German","Country":"DE"}]})",
                                                config.config, error))
        << error;
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::English, "GB"), "Gwen");
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::English, "AU"), "Gwen")
        << "the last English item";
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::English, "  "), "Ushi") << "blank: the first";
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::English, ""), "Ushi");
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::English, "gb"),
              "Gwen");  // exact, then fallback
    // A language whose item has no names gives an empty string, as does a language with no item;
    // names of another language are not borrowed.
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::French, "FR"), "");
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::German, "DE"), "");
    EXPECT_EQ(config.RandomName(rf::SystemLanguage::Spanish, "ES"), "");

    // In the first round the model still holds the four items parsed above, so a refused text must
    // empty it and not leave the old table in use.
    for (const char* bad : {"", "[]", R"({"LangNames":{}})", R"({"LangNames":[{"Country":"US"}]})",
                            R"({"LangNames":[{"Lang":"English","Names":[1]}]})"}) {
        EXPECT_FALSE(NamesForLangConfig::ParseConfig(bad, config.config, error)) << bad;
        EXPECT_TRUE(config.config.LangNames.empty());
    }
}

TEST(FlagsForLang, NeverTheSameEntryTwiceInARow) {
    FlagsForLangConfig flags;
    EXPECT_EQ(flags.Random().lang, rf::SystemLanguage::Unknown) << "an empty table";
    EXPECT_EQ(flags.Random().flag, nullptr);

    rf::Random::Seed(7);
    // With a single entry there is nothing to switch to, so repeats are allowed.
    flags.flags = {{rf::SystemLanguage::English, "GB", nullptr}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(flags.Random().country, "GB");

    flags.flags.push_back({rf::SystemLanguage::French, "FR", nullptr});
    // -1 stands for no previous pick, so the next draw may take either entry.
    flags.lastIndex = -1;
    std::string last = flags.Random().country;
    for (int i = 0; i < 50; ++i) {
        std::string now = flags.Random().country;
        EXPECT_NE(now, last);
        last = now;
    }
    // With two entries the picks simply alternate; it takes a third to show how a repeated draw is
    // resolved.
    flags.flags.push_back({rf::SystemLanguage::German, "DE", nullptr});
    std::map<int, int> after;  // how often each entry follows entry 0
    int previous = flags.lastIndex;
    for (int i = 0; i < 30000; ++i) {
        flags.Random();
        EXPECT_NE(flags.lastIndex, previous);
        // Only draws that follow entry 0 are counted, so previous must be updated after this line.
        if (previous == 0) ++after[flags.lastIndex];
        previous = flags.lastIndex;
    }
    // After entry 0, entry 1 takes its own third and entry 0's: twice entry 2's share.
    EXPECT_NEAR(double(after[1]) / double(after[2]), 2.0, 0.25);
}

TEST(CountryPlayerNamesTest, OpponentsFromTheTables) {
    rf::test::TestEngine t;
    EXPECT_FALSE(CountryPlayerNames::RandomPlayer().has_value()) << "no instance yet";
    t.LoadScene(CountryScene(R"({"lang":"English","country":"GB"},{"lang":"Thai","country":"TH"})",
                             "country_player_names"));
    ASSERT_NE(CountryPlayerNames::Instance(), nullptr);
    std::set<std::string> countries;
    // Two entries that cannot repeat must alternate, so both countries are certain to turn up
    // within ten draws.
    for (int i = 0; i < 10; ++i) {
        auto player = CountryPlayerNames::RandomPlayer();
        ASSERT_TRUE(player.has_value());
        countries.insert(player->Country);
        if (player->Country == "GB") {
            EXPECT_FALSE(player->PlayerName.empty());
        } else {
            EXPECT_EQ(player->PlayerName, "") << "no Thai names: the flag and country still come";
        }
    }
    EXPECT_EQ(countries.size(), 2u);

    // A second object removes itself; the first keeps serving.
    CountryPlayerNames* first = CountryPlayerNames::Instance();
    t.LoadScene(CountryScene("", "country_player_names"), "Second");
    t.Step();
    EXPECT_EQ(CountryPlayerNames::Instance(), first);
}

TEST(CountryPlayerNamesTest, MissingTableGivesEmptyNamesAndOneError) {
    rf::test::TestEngine t;
    t.LoadScene(CountryScene("", "no_such_table"));
    // An empty optional is kept for the case without an instance. Here the instance exists, so a
    // player comes back with blank fields.
    auto player = CountryPlayerNames::RandomPlayer();
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->PlayerName, "");
    EXPECT_EQ(player->Country, "");
    EXPECT_EQ(t.log().Count("[NamesForLangConfig] No names table at 'no_such_table'"), 1);
}

// The shipped table: names for every language the game is translated into, and a shipped flag
// image for each of its countries.
TEST(CountryPlayerNamesTest, ShippedTableAndFlags) {
    rf::test::TestEngine t;
    auto text = rf::Resources::Load<rf::TextAsset>("country_player_names");
    ASSERT_TRUE(text);
    NamesForLangConfig::ConfigModel model;
    std::string error;
    ASSERT_TRUE(NamesForLangConfig::ParseConfig(text->text, model, error)) << error;
    std::set<std::string> languages;
    for (const auto& item : model.LangNames) {
        // Lookups go by SystemLanguage, so a misspelt language name would leave its names out of
        // reach.
        EXPECT_TRUE(rf::LanguageFromName(item.Lang).has_value()) << item.Lang;
        EXPECT_GE(item.Names.size(), 10u) << item.Lang << " " << item.Country;
        languages.insert(item.Lang);
    }
    EXPECT_EQ(languages, (std::set<std::string>{"English", "French", "German", "Spanish"}));

    std::string entries;
    // Builds one flag entry per table item, with the image path made from the country code, as in
    // textures/flags/GB for GB.
    for (const auto& item : model.LangNames)
        entries += std::string(entries.empty() ? "" : ",") + R"({"lang":")" + item.Lang +
                   R"(","country":")" + item.Country + R"(","flag":"textures/flags/)" +
                   item.Country + R"("})";
    t.LoadScene(CountryScene(entries, "country_player_names"));
    FlagsForLangConfig* flags = CountryPlayerNames::Instance()->FlagsConfig();
    // Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(flags->flags.empty());
    for (const auto& flag : flags->flags) {
        ASSERT_TRUE(flag.flag) << flag.country;
        EXPECT_TRUE(flag.flag->Valid());
        EXPECT_FALSE(CountryPlayerNames::Instance()
                         ->NamesConfig()
                         ->RandomName(flag.lang, flag.country)
                         .empty())
            << flag.country;
    }
}
