/*
 * Drives the game's stored progress through its public calls and reads the result back from the
 * preference store, the recorded analytics and the log. The fixture supplies a temporary store and
 * a recording analytics sink, so a test can seed a raw key, act, and look at the same key again.
 * Most keys carry the profile prefix "Default:", while the launch counter goes without one. The
 * cooldown tests put their own clock in place before they start a cooldown, because the stored
 * start and end are wall-clock ticks and not engine time.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PublisherAnalytics.h"
#include "engine/storage/Prefs.h"
#include "game/common/LaunchStats.h"
#include "game/common/ProfilePrefs.h"
#include "game/gameplay/GameDataManager.h"
#include "game/gameplay/ItemCooldowns.h"
#include "game/gameplay/PlayerAssetsCenter.h"
#include "support/TestEngine.h"

using namespace ringfall;
using rf::Prefs;

namespace {

// googletest builds a new fixture for each test, so both members exist before SetUp and are
// destroyed after TearDown.
struct ProgressFixture : ::testing::Test {
    rf::TemporaryPrefs prefs;
    rf::RecordingPublisherAnalytics analytics;
    void SetUp() override { GameDataManager::SetAnalytics(&analytics); }
    // The manager was given the address of a member of this fixture, so the pointer has to be
    // withdrawn before that member is destroyed.
    void TearDown() override { GameDataManager::SetAnalytics(nullptr); }
};

// Counts its callbacks. Two Potions return the same id, so their state goes to the same key,
// Default:CDProcessor_potion.
class Potion : public ItemCDProcessor {
public:
    int ticks = 0, finishes = 0;
    std::string GetProcessorId() const override { return "potion"; }
    void OnProcessTicking() override { ++ticks; }
    void OnProcessFinished() override { ++finishes; }
};
RF_COMPONENT(Potion) {
    t.Base<ItemCDProcessor>();
}

// A processor with fields of its own, which its stored state must carry too.
class Elixir : public ItemCDProcessor {
public:
    // Stored as its number: Blue appears as 1 in the expected text below.
    enum class Colour { Red, Blue };
    int charges = 0;
    float strength = 0;
    std::string label;
    Colour colour = Colour::Red;
    std::vector<int> doses;
    rf::Ref<rf::GameObject> target;  // a reference is not stored
    std::string GetProcessorId() const override { return "elixir"; }
    void OnProcessTicking() override {}
    void OnProcessFinished() override {}
};
RF_COMPONENT(Elixir) {
    // The order of registration is the order in the stored text: the inherited StartTicks,
    // EndTicks and Ticking come first, then charges and the rest. Moving a line here changes the
    // text that CooldownStateKeepsTheFieldsOfASubclass compares.
    t.Base<ItemCDProcessor>();
    t.Field("charges", &Elixir::charges);
    t.Field("strength", &Elixir::strength);
    t.Field("label", &Elixir::label);
    t.Field("colour", &Elixir::colour);
    t.Field("doses", &Elixir::doses);
    t.Field("target", &Elixir::target);
}

}  // namespace

TEST_F(ProgressFixture, KeysAreScopedByTheProfile) {
    EXPECT_EQ(SaveProfile::ScopedKey("Level"), "Default:Level");
    // An empty key is not refused; it yields the bare prefix.
    EXPECT_EQ(SaveProfile::ScopedKey(""), "Default:");
    ProfilePrefs::Set("Flag", -3);
    // The key exists, so the default of true is not used, and the negative number reads as false
    // although C++ would convert -3 to true.
    EXPECT_FALSE(ProfilePrefs::GetBool("Flag", true));
    EXPECT_TRUE(ProfilePrefs::GetBool("Missing", true));
    EXPECT_EQ(ProfilePrefs::GetString("Missing"), "");
    rf::DateTime d = rf::DateTime::FromCivil(2026, 5, 4, 3, 2, 1);
    ProfilePrefs::Set("When", d);
    // A date is stored as the text of its ticks.
    EXPECT_EQ(Prefs::GetString("Default:When"), d.TicksText());
    EXPECT_EQ(ProfilePrefs::GetDateTime("When"), d);
    EXPECT_EQ(ProfilePrefs::GetDateTime("Never").ticks, 0);
    // A stored date that does not read is taken as tick 0, with a warning.
    rf::LogCapture log;
    // Written past ProfilePrefs, so the prefix is spelled out. The leading 12 is not accepted on
    // its own; the whole text has to read.
    Prefs::SetString("Default:Bad", "12x");
    EXPECT_EQ(ProfilePrefs::GetDateTime("Bad").ticks, 0);
    EXPECT_EQ(log.CountLevel(rf::LogLevel::Warning), 1);
}

TEST_F(ProgressFixture, WinsRaiseScoresLossesChangeNothingAndOnlyNextLevelAdvances) {
    GameDataManager& g = GameDataManager::Shared();
    EXPECT_FALSE(g.HasPassedLevel());
    g.ReportGameStart();
    // A top score above the first win separates the two scores: the win of 12 leaves the top at 20
    // but raises the total to 12.
    g.SetTopScore(20);
    g.ReportGameEnd(true, 12);
    EXPECT_EQ(g.TopScore(), 20);
    EXPECT_EQ(g.TotalScore(), 12);
    g.ReportGameEnd(false, 50);
    EXPECT_EQ(g.TopScore(), 20);
    EXPECT_EQ(g.TotalScore(), 12);
    // This win beats the top: it goes from 20 to 30, and the total from 12 to 12 + 30 = 42.
    g.ReportGameEnd(true, 30);
    EXPECT_EQ(g.TopScore(), 30);
    EXPECT_EQ(g.TotalScore(), 42);
    EXPECT_EQ(g.CurrentLevel(), 0);
    g.NextLevel();
    EXPECT_EQ(Prefs::GetInt("Default:Level"), 1);
    g.ReportRateScore(5);
    using K = rf::AnalyticsReport::Kind;
    // The loss is reported with its score of 50 although it stored nothing. The three results name
    // level "0" because NextLevel() comes after them.
    std::vector<rf::AnalyticsReport> expected{{K::Started, "0"},
                                              {K::Finished, "0", true, 12.f},
                                              {K::Finished, "0", false, 50.f},
                                              {K::Finished, "0", true, 30.f},
                                              {K::Design, "", false, 0.f, "RateScore:5"}};
    EXPECT_EQ(analytics.Reports(), expected);
}

// Each row seeds its key with the largest int, performs one count and reads the raw key. An
// unchecked addition would overflow there, which is undefined for int.
TEST_F(ProgressFixture, StoredCountersAtTheLimitStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameDataManager& g = GameDataManager::Shared();
    // The expected value is kMax except for the second Gems row, where kMax + (-kMax) = 0 shows
    // that a full counter can still go down.
    struct Case {
        const char* key;
        std::function<void()> count;
        int expected;
    } cases[] = {
        {"Default:Level", [&] { g.NextLevel(); }, kMax},
        {"Default:TotalScore", [&] { g.ReportGameEnd(true, 40); }, kMax},
        {"Default:Gems", [] { PlayerAssetsCenter::AddPlayerItem("Gems", 5); }, kMax},
        {"Default:Gems", [] { PlayerAssetsCenter::AddPlayerItem("Gems", -kMax); }, 0},
        {"LaunchTimes", [] { LaunchStats::CountLaunch(); }, kMax},
        {"Default:Coins", [&] { EXPECT_TRUE(g.TrySpendCoins(-5)); }, kMax},
        {"Default:ITEM_Key", [&] { EXPECT_EQ(g.AddItem("Key", 5), kMax); }, kMax},
        {"Default:ITEM_Key",
         [&] {
             int left = 0;
             // Using -5 pieces would raise the stock by 5. The call succeeds, and both the
             // remainder it hands out and the stored count stay at kMax.
             EXPECT_TRUE(g.TryUseItem("Key", -5, left));
             EXPECT_EQ(left, kMax);
         },
         kMax},
        {"Default:SpeedLevel", [&] { g.UpgradeSpeedLevel(); }, kMax},
        {"Default:AccelerationLevel", [&] { g.UpgradeAccelerationLevel(); }, kMax},
        {"Default:BonusLevel", [&] { g.UpgradeBonusLevel(); }, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Seeded anew for each row, since rows share keys: the first Gems row must not decide
        // where the second starts.
        Prefs::SetInt(c.key, kMax);
        c.count();
        EXPECT_EQ(Prefs::GetInt(c.key), c.expected);
    }
    // A negative stored level (edited, or from a damaged store) plays as level 0, the bottom of
    // the count as the other counters stop at theirs; the hud shows level CurrentLevel() + 1.
    for (int stored : {-5, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("Default:Level", stored);
        EXPECT_EQ(g.CurrentLevel(), 0);
        EXPECT_FALSE(g.HasPassedLevel());
        // Counting starts from the level as played, so a stored -5 leads to 1 and not to -4.
        g.NextLevel();
        EXPECT_EQ(g.CurrentLevel(), 1);
    }
}

TEST_F(ProgressFixture, AWinIsStoredWholeWhenItHappensAndCountedOnceWhenReported) {
    GameDataManager& g = GameDataManager::Shared();
    g.SetTopScore(50);
    // Seeds the total directly, so that the sum after the win, 100 + 70 = 170, shows that the old
    // total was kept.
    Prefs::SetInt("Default:TotalScore", 100);
    ASSERT_TRUE(Prefs::Save());
    g.ReportGameStart();
    // Advances the level from 0 to 1, lifts the top score from 50 to 70 and adds to the total,
    // before any report is made.
    g.StoreWin(70);
    // Everything the win stores waits for the same commit.
    EXPECT_EQ(g.CurrentLevel(), 1);
    EXPECT_EQ(g.TopScore(), 70);
    EXPECT_EQ(g.TotalScore(), 170);
    ASSERT_TRUE(Prefs::Save());
    // Reads the store again from what was saved, so the values below come from the commit. The
    // manager g remains the same object and still knows that this win was counted.
    prefs.Reopen();
    EXPECT_EQ(g.CurrentLevel(), 1);
    EXPECT_EQ(g.TotalScore(), 170);
    // The result screen's report adds nothing again, and names the level played.
    g.ReportGameEnd(true, 70);
    EXPECT_EQ(g.TotalScore(), 170);
    EXPECT_EQ(g.TopScore(), 70);
    using K = rf::AnalyticsReport::Kind;
    std::vector<rf::AnalyticsReport> expected{{K::Started, "0"}, {K::Finished, "0", true, 70.f}};
    EXPECT_EQ(analytics.Reports(), expected);
    // A later win reported without StoreWin still counts.
    g.ReportGameEnd(true, 5);
    EXPECT_EQ(g.TotalScore(), 175);
}

TEST_F(ProgressFixture, PlayerAssetsClampAndReport) {
    rf::test::TestEngine t;
    PlayerAssetsCenter::Init();
    // A second Init() is allowed and only logs that the work was already done.
    PlayerAssetsCenter::Init();
    EXPECT_TRUE(t.log().Has("PlayerAssetsCenter Inited"));
    EXPECT_TRUE(t.log().Has("PlayerAssetsCenter Was Inited"));
    std::vector<std::string> changes;
    PlayerAssetsCenter::PlayerAssetChanged().Add(
        [&](PlayerAssetsCenter* c, const std::string& key, int o, int n) {
            EXPECT_EQ(c, PlayerAssetsCenter::Instance());
            changes.push_back(key + ":" + std::to_string(o) + ">" + std::to_string(n));
        });
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, 5), 5);
    // 5 - 9 would be -4, so the amount stops at 0, and the event reports the clamped change 5>0.
    EXPECT_EQ(PlayerAssetsCenter::AddDiamonds(1, -9), 0);
    // Returns 0 although the event reports 0>7, so unlike AddDiamonds the result is not the new
    // amount.
    EXPECT_EQ(PlayerAssetsCenter::SetColorMaterials(2, 7), 0);
    EXPECT_EQ(PlayerAssetsCenter::SetBestScore("run", 10), 10);
    // Neither call with a best score raises the change event: the list below has no entry for
    // best_dis_run.
    EXPECT_EQ(PlayerAssetsCenter::SetBestScore("run", 10), 10);
    EXPECT_EQ(Prefs::GetInt("Default:best_dis_run"), 10);
    EXPECT_EQ(changes,
              (std::vector<std::string>{"diamond_1:0>5", "diamond_1:5>0", "material_2:0>7"}));
    // Nothing to compare counts as true, while lists of different length throw.
    EXPECT_TRUE(PlayerAssetsCenter::ItemsGreaterThan({}, {}));
    EXPECT_THROW(PlayerAssetsCenter::ItemsGreaterThan({"a"}, {}), std::invalid_argument);
    // The listener refers to the local vector changes and the event is reached statically, so it
    // must be removed before this test returns.
    PlayerAssetsCenter::PlayerAssetChanged().Clear();
}

TEST_F(ProgressFixture, CooldownsStartStoreAndFinishOnTheUtcClock) {
    rf::test::TestEngine t;
    auto now = std::chrono::system_clock::now();
    // The clock reads now by reference; adding to now moves the time the cooldowns see.
    rf::WallClock::Set([&] { return now; });
    rf::GameObject& o = rf::GameObject::Create("CD");
    // Kept inactive until the list is filled, so that the manager's creation calls find both
    // processors.
    o.SetActive(false);
    auto& first = o.AddComponent<Potion>();
    auto& second = o.AddComponent<Potion>();
    auto& mgr = o.AddComponent<ItemCDManager>();
    mgr.processorList = {rf::Ref<ItemCDProcessor>(&first), rf::Ref<ItemCDProcessor>(&second)};
    o.SetActive(true);
    using namespace std::chrono_literals;
    EXPECT_TRUE(mgr.StartItemCD<Potion>(10s));
    EXPECT_TRUE(mgr.StartItemCD<Potion>(10s));
    // The first two calls took first and second, one each. No idle Potion is left, so the third
    // call starts nothing.
    EXPECT_FALSE(mgr.StartItemCD<Potion>(10s));
    EXPECT_TRUE(second.Ticking);
    EXPECT_NE(Prefs::GetString("Default:CDProcessor_potion"), "");
    // Engine time passes while the wall clock stands still, so the processors tick but cannot
    // finish.
    t.RunFor(0.5);
    EXPECT_GT(first.ticks, 0);
    EXPECT_EQ(first.finishes, 0);
    // Moves past the end at 10 s. The short run after it lets the manager notice.
    now += 11s;
    t.RunFor(0.3);
    EXPECT_EQ(first.finishes, 1);
    EXPECT_FALSE(first.Ticking);

    // A processor whose stored text does not read keeps the scene's values.
    Prefs::SetString("Default:CDProcessor_potion", "{broken");
    Potion& fresh = o.AddComponent<Potion>();
    fresh.EndTicks = 77;
    EXPECT_FALSE(mgr.LoadProcessor(fresh));
    EXPECT_EQ(fresh.EndTicks, 77);
    // The unknown member Other is passed over, and EndTicks 9 replaces the 77 set above.
    Prefs::SetString("Default:CDProcessor_potion",
                     R"({"StartTicks": 5, "EndTicks": 9, "Ticking": true, "Other": 1})");
    EXPECT_TRUE(mgr.LoadProcessor(fresh));
    EXPECT_EQ(fresh.EndTicks, 9);
}

TEST_F(ProgressFixture, CooldownStateKeepsTheFieldsOfASubclass) {
    rf::test::TestEngine t;
    auto now = std::chrono::system_clock::now();
    rf::WallClock::Set([&] { return now; });
    rf::GameObject& o = rf::GameObject::Create("CD");
    o.SetActive(false);
    auto& stored = o.AddComponent<Elixir>();
    stored.charges = 3;
    stored.strength = 0.1f;
    stored.label = "blue \"one\"";
    stored.colour = Elixir::Colour::Blue;
    stored.doses = {2, 5};
    stored.target = rf::Ref<rf::GameObject>(&o);
    auto& mgr = o.AddComponent<ItemCDManager>();
    mgr.processorList = {rf::Ref<ItemCDProcessor>(&stored)};
    o.SetActive(true);
    ASSERT_TRUE(mgr.StartItemCD<Elixir>(std::chrono::seconds(5)));
    // The clock stands still, so this equals the tick stored by StartItemCD. Five seconds are
    // 50,000,000 ticks, ten million to a second.
    const long long start = ItemCDManager::UtcNowTicks();
    EXPECT_EQ(Prefs::GetString("Default:CDProcessor_elixir"),
              fmt::format(R"({{"StartTicks":{},"EndTicks":{},"Ticking":true,"charges":3,)"
                          R"("strength":0.1,"label":"blue \"one\"","colour":1,"doses":[2,5]}})",
                          start, start + 50'000'000));

    // Holds default values before the load, so what is checked below can only come from the stored
    // text.
    auto& fresh = o.AddComponent<Elixir>();
    ASSERT_TRUE(mgr.LoadProcessor(fresh));
    EXPECT_TRUE(fresh.Ticking);
    EXPECT_EQ(fresh.EndTicks, start + 50'000'000);
    EXPECT_EQ(fresh.charges, 3);
    EXPECT_EQ(fresh.strength, 0.1f);
    EXPECT_EQ(fresh.label, stored.label);
    EXPECT_EQ(fresh.colour, Elixir::Colour::Blue);
    EXPECT_EQ(fresh.doses, stored.doses);
    EXPECT_FALSE(fresh.target);

    // A record with a bad member anywhere changes nothing, also the members read before it.
    const char* broken[] = {
        R"({"charges": 7, "label": 5})",
        R"({"StartTicks": 5, "EndTicks": 6, "Ticking": true, "doses": [1, "x"]})",
        R"({"label": "new", "Ticking": "yes"})",
    };
    // The first text has a good charges before its bad label, the second a bad element inside the
    // doses list, and the third a bad flag after a good label. Members written as they are read
    // would leave 7 or "new" behind.
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Prefs::SetString("Default:CDProcessor_elixir", text);
        // A new component per text, so that a change made by one text cannot hide behind the next.
        auto& scene = o.AddComponent<Elixir>();
        scene.charges = 3;
        scene.label = "scene";
        scene.doses = {4};
        scene.EndTicks = 77;
        EXPECT_FALSE(mgr.LoadProcessor(scene));
        EXPECT_EQ(scene.charges, 3);
        EXPECT_EQ(scene.label, "scene");
        EXPECT_EQ(scene.doses, std::vector<int>{4});
        EXPECT_EQ(scene.StartTicks, 0);
        EXPECT_EQ(scene.EndTicks, 77);
        EXPECT_FALSE(scene.Ticking);
    }
}
