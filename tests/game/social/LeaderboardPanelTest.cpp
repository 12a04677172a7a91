// The leaderboard panel: rows from a board's scores, the panel's states, the rename dialog, the
// whole road from the centre to the loopback service, and a frame of the panel drawn offscreen.

#include <cstdlib>
#include <filesystem>

#include "SocialFixture.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/Scene.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/text/RichText.h"
#include "engine/ui/InputField.h"
#include "game/social/dreamlo/PlayerRankItem.h"

using namespace ringfall;
using namespace ringfall::test;

namespace {

// The public code also serves as the board's id in calls to the platform.
const std::string kPub = DreamloTestServer::kPublicCode;
constexpr const char* kDate = DreamloTestServer::kDateText;

// Builds a score as if read from the board. The rank is handed in, not worked out from the score,
// so a test can pair the two as it likes.
std::shared_ptr<rf::Score> ScoreOf(const std::string& id, int score, const std::string& text,
                                   int rank) {
    return std::make_shared<DreamloSocialScore>(kPub, DreamloScoreEntry{id, score, 0, text, kDate},
                                                rank);
}

// A 2 by 2 white image: four pixels of four bytes make the 16 values of 255. Each call makes a new
// object, so tests can tell icons apart by pointer.
std::shared_ptr<rf::Image> Icon() {
    auto image = std::make_shared<rf::Image>();
    image->width = image->height = 2;
    image->pixels.assign(16, 255);
    return image;
}

// Catches what ToRankEntries hands on. The separate called flag tells a reported failure from a
// completion that never ran, since ok is false in both. The completion holds a pointer to this
// object, which must outlive it.
struct Loaded {
    bool called = false;
    bool ok = false;
    LeaderboardRankEntries rows;
    std::shared_ptr<LeaderboardRankEntry> own;

    DreamloSocialPlatform::RankEntriesLoaded Completion() {
        return [this](bool k, LeaderboardRankEntries r, std::shared_ptr<LeaderboardRankEntry> o) {
            called = true;
            ok = k;
            rows = std::move(r);
            own = std::move(o);
        };
    }
};

// The row objects the list shows, by list position.
std::map<int, PlayerRankItem*> ShownRows(CustomLeaderboardPanel& panel) {
    // The own entry can sit in the list twice, at the top and at its rank, so an entry alone does
    // not name a position. A position already taken is skipped: with the same entry at 0 and 2,
    // the first row object found gets 0 and the second gets 2.
    std::map<int, PlayerRankItem*> rows;
    for (auto* item : panel.GetGameObject().GetComponentsInChildren<PlayerRankItem>()) {
        // Row objects that are inactive or hold no entry show nothing, so they are passed over.
        if (!item->GetGameObject().ActiveInHierarchy() || !item->ShownEntry()) continue;
        for (int i = 0; i < int(panel.RankEntries().size()); ++i)
            if (panel.GetRankEntry(i) == item->ShownEntry() && !rows.count(i)) {
                rows[i] = item;
                break;
            }
    }
    return rows;
}

// Returns the raw text with its colour tags, not what is visible after markup is parsed. The named
// child must exist and carry a text component.
std::string TextOf(PlayerRankItem& row, const char* child) {
    return row.GetGameObject()
        .GetTransform()
        .Find(child)
        ->GetGameObject()
        .GetComponent<rf::UiText>()
        ->text;
}

// Lets a test decide when and how a load ends. The panel's load action is replaced by one that
// stores the completion in a member, so the panel stays in its loading state until the test calls
// it with rows or a failure.
class LeaderboardPanelTest : public SocialFixture {
protected:
    /// A panel made from the template, loading through a completion the test holds.
    CustomLeaderboardPanel& OpenPanel(std::shared_ptr<rf::LocalUser> player) {
        auto panelTemplate = rf::Resources::Load<rf::Template>("CustomLeaderboardCanvas");
        EXPECT_TRUE(panelTemplate);
        rf::GameObject& made = rf::Instantiate(panelTemplate->Root());
        auto* panel = made.GetComponentInChildren<CustomLeaderboardPanel>();
        // Has to be set before StartLoadRanking below, which is what runs it.
        panel->loadEntriesAction = [this](CustomLeaderboardPanel::EntriesLoaded done) {
            pending = std::move(done);
        };
        panel->SetLeaderboard(nullptr, std::move(player));
        panel->StartLoadRanking();
        return *panel;
    }
    static std::shared_ptr<DreamloLocalUser> User(const std::string& id, const std::string& name) {
        auto u = std::make_shared<DreamloLocalUser>();
        u->playerId = id;
        u->playerName = name;
        return u;
    }
    // The self flag marks the row but does not make it the player's own entry for the panel; a
    // test passes that entry to the completion as a separate argument.
    static std::shared_ptr<LeaderboardRankEntry> Row(const std::string& name, int score, int rank,
                                                     bool self = false) {
        auto row = std::make_shared<LeaderboardRankEntry>();
        row->player = User("GamePlay_" + name, name);
        row->playerScore = ScoreOf("GamePlay_" + name, score, name, rank);
        row->isSelfRecord = self;
        return row;
    }
    // Folds visibility into the text, so one comparison covers both and a stale text on a hidden
    // label does not count as shown.
    std::string Tips(CustomLeaderboardPanel& panel) {
        rf::UiText* tips = panel.TipsText();
        return tips->GetGameObject().ActiveSelf() ? tips->text : "(hidden)";
    }

    // Replaced on every new load. A test that wants to call an old completion later takes a copy.
    CustomLeaderboardPanel::EntriesLoaded pending;
};

}  // namespace

// Covers the step from raw scores to rows: whose row is whose, which name is shown and which icon
// goes with an id. The part of the id before the underscore picks the icon, and an id without a
// known prefix gets the default one.
TEST_F(LeaderboardPanelTest, RowsFromScoresFindTheOwnRowAndTheIcons) {
    DreamloSocialPlatform& platform = LoadPlatform();
    auto gamePlay = Icon(), gameCenter = Icon(), fallback = Icon();
    platform.subPlatformImageEntries = {{SubPlatform::GamePlay, gamePlay},
                                        {SubPlatform::GameCenter, gameCenter},
                                        {SubPlatform::Default, fallback}};
    const std::string me = DreamloSocialPlatform::PlayerId();
    // Set after the platform is loaded, so the own row must show the current name in place of the
    // "OldName" the board still holds.
    DreamloSocialPlatform::SetPlayerName("Renamed");

    // The player second of three, under an older name on the board.
    Loaded a;
    platform.ToRankEntries(
        rf::ScoreList{ScoreOf("GameCenter_g1", 90, "Gus", 1), ScoreOf(me, 50, "OldName", 2),
                      ScoreOf("plain", 10, "Pia", 3)},
        a.Completion());
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.rows.size(), 3u);
    // Compares pointers: the own entry is the very object in the list, not an equal copy.
    EXPECT_EQ(a.own, a.rows[1]);
    std::vector<std::string> names;
    for (auto& r : a.rows) names.push_back(r->player->UserName());
    EXPECT_EQ(names, (std::vector<std::string>{"Gus", "Renamed", "Pia"}));
    EXPECT_EQ(a.rows[0]->player->Picture(), gameCenter);
    EXPECT_EQ(a.rows[1]->player->Picture(), gamePlay);
    EXPECT_EQ(a.rows[2]->player->Picture(), fallback);
    EXPECT_EQ(a.rows[1]->playerScore->Rank(), 2);
    EXPECT_FALSE(a.rows[0]->isSelfRecord);

    // The player twice: both rows are own rows, the last one is handed on.
    Loaded b;
    // Ranks 1 and 3 share the player's id with different scores. The entry handed on is the one at
    // index 2, although index 0 has the better score.
    platform.ToRankEntries(
        rf::ScoreList{ScoreOf(me, 70, "x", 1), ScoreOf("a", 60, "A", 2), ScoreOf(me, 50, "x", 3)},
        b.Completion());
    EXPECT_TRUE(b.rows[0]->isSelfRecord && b.rows[2]->isSelfRecord);
    EXPECT_EQ(b.own, b.rows[2]);

    // Not on the board; an empty board; a failed load.
    Loaded c, d, e;
    platform.ToRankEntries(rf::ScoreList{ScoreOf("a", 60, "A", 1)}, c.Completion());
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.own, nullptr);
    // An empty list is a successful load with no rows, while the missing list below is a failure.
    // The panel shows a different tip for each.
    platform.ToRankEntries(rf::ScoreList{}, d.Completion());
    EXPECT_TRUE(d.ok && d.rows.empty());
    platform.ToRankEntries(std::nullopt, e.Completion());
    EXPECT_TRUE(e.called);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.rows.empty() && !e.own);

    // Without icons a row has no picture.
    platform.subPlatformImageEntries = {{SubPlatform::GameCenter, gameCenter}};
    // The id "plain" needs the default icon, and the list just assigned has no such entry, so the
    // picture is null.
    Loaded f;
    platform.ToRankEntries(rf::ScoreList{ScoreOf("plain", 1, "P", 1)}, f.Completion());
    EXPECT_EQ(f.rows[0]->player->Picture(), nullptr);
}

// Ranks up to 999 are shown in full; from 1000 on the column shows whole thousands, rounded down,
// so 1999 gives "1K+" and 12345 gives "12K+". An entry without a score has an empty rank text.
TEST(PlayerRankItemText, RankColumnAndRowTexts) {
    struct Case {
        int rank;
        const char* shown;
    } ranks[] = {{1, "1"},      {999, "999"},  {1000, "1K+"},
                 {1999, "1K+"}, {2500, "2K+"}, {12345, "12K+"}};
    for (const auto& c : ranks) {
        LeaderboardRankEntry e;
        e.playerScore = ScoreOf("a", 1, "A", c.rank);
        EXPECT_EQ(PlayerRankItem::GetRankText(e), c.shown) << c.rank;
    }
    EXPECT_EQ(PlayerRankItem::GetRankText(LeaderboardRankEntry{}), "");

    rf::test::TestEngine t;  // translations of the current language (English)
    auto user = std::make_shared<DreamloLocalUser>();
    user->playerName = "Ann";
    LeaderboardRankEntry other{ScoreOf("a", 420, "Ann", 3), user, false};
    EXPECT_EQ(PlayerRankItem::InfoText(other, ""), "Ann\n420");
    EXPECT_EQ(PlayerRankItem::InfoText(other, " pts"), "Ann\n420 pts");
    // The own row wraps just the name in colour. Its score line stays outside the tags.
    LeaderboardRankEntry self{ScoreOf("a", 420, "Ann", 3), user, true};
    EXPECT_EQ(PlayerRankItem::InfoText(self, ""), "<color=#DB9019>Me(Ann)</color>\n420");
    LeaderboardRankEntry unranked{nullptr, user, true};
    EXPECT_EQ(PlayerRankItem::InfoText(unranked, ""),
              "<color=#DB9019>Me(Ann)</color>\nNot ranked yet");

    // A name from the board with markup in it shows as typed: no tag of it takes effect, and it
    // cannot close the own row's colour early.
    user->playerName = "<color=red>Eve</color>\n<b>x";
    // The entry shares the user object, so the name changed above shows up without building a new
    // entry.
    std::string shown = PlayerRankItem::InfoText(other, "");
    // A single run after parsing means that no tag split the text. Checking for the missing
    // "<color=red>" alone would not notice the "<b>" still working.
    EXPECT_EQ(rf::ParseRichText(shown, {}, true).size(), 1u) << shown;
    EXPECT_EQ(shown.find("<color=red>"), std::string::npos);
    EXPECT_NE(shown.find("Eve"), std::string::npos);
    // The one line feed left is the separator between name and score.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1)
        << "a line feed of a name is dropped";
}

// Walks one panel through its loads in order: loading, rows without the player, a failed reload,
// rows with the player, and an empty board. Later steps depend on earlier ones, as the failed
// reload is checked against the rows left by the first load.
TEST_F(LeaderboardPanelTest, PanelStatesFromLoadingToRows) {
    auto me = User("GamePlay_me", "Mia");
    CustomLeaderboardPanel& panel = OpenPanel(me);
    t.Step();
    EXPECT_EQ(Tips(panel), "Loading...");
    EXPECT_FALSE(panel.ScrollView()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.editPlayerNamePanel->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.GetRankEntry(0), nullptr);
    // The panel must have asked for its entries by now, or there is no completion to call below.
    ASSERT_TRUE(pending);

    // Three entries without the player: four rows, the unranked own row first.
    pending(true, {Row("Ann", 300, 1), Row("Bob", 200, 2), Row("Cid", 100, 3)}, nullptr);
    t.Step();
    EXPECT_EQ(Tips(panel), "(hidden)");
    ASSERT_EQ(panel.RankEntries().size(), 4u);
    // With four rows the valid positions are 0 to 3. Positions past the end or below zero give
    // null instead of failing.
    EXPECT_EQ(panel.GetRankEntry(4), nullptr);
    EXPECT_EQ(panel.GetRankEntry(-1), nullptr);
    auto rows = ShownRows(panel);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(TextOf(*rows[0], "PlayerInfoText"), "<color=#DB9019>Me(Mia)</color>\nNot ranked yet");
    EXPECT_EQ(TextOf(*rows[0], "RankText"), "");
    EXPECT_EQ(TextOf(*rows[1], "PlayerInfoText"), "Ann\n300");
    EXPECT_EQ(TextOf(*rows[3], "RankText"), "3");
    // The row added on top carries the same user object that was given to the panel.
    EXPECT_EQ(panel.GetRankEntry(0)->player, me);

    // A reload that fails keeps the rows under the failure tip; ok false beats a list.
    panel.StartLoadRanking();
    EXPECT_EQ(Tips(panel), "Loading...");
    pending(false, {Row("Ann", 300, 1)}, nullptr);
    // Read without a step in between: the tip changes within the completion call, while row
    // objects are looked up after a step.
    EXPECT_EQ(Tips(panel), "Could not load the leaderboard");
    // Four is the count from the previous load. Had the failed answer's single row been taken
    // over, there would be two: that row and the player's own on top.
    EXPECT_EQ(panel.RankEntries().size(), 4u);

    // The player second of three: own row on top and at rank 2, the same entry.
    panel.StartLoadRanking();
    auto mine = Row("Mia", 200, 2, true);
    pending(true, {Row("Ann", 300, 1), mine, Row("Cid", 100, 3)}, mine);
    t.Step();
    EXPECT_EQ(panel.GetRankEntry(0), mine);
    // The own row on top shifts the board's rows down by one, so here the position in the list
    // equals the rank.
    EXPECT_EQ(panel.GetRankEntry(2), mine);
    rows = ShownRows(panel);
    EXPECT_EQ(TextOf(*rows[0], "RankText"), "2");
    EXPECT_EQ(TextOf(*rows[0], "PlayerInfoText"), "<color=#DB9019>Me(Mia)</color>\n200");

    // An empty board.
    panel.StartLoadRanking();
    pending(true, {}, nullptr);
    EXPECT_EQ(Tips(panel), "No scores yet");

    // The edit-name button can be hidden.
    EXPECT_TRUE(panel.AllowEditPlayerName());
    panel.SetAllowEditPlayerName(false);
    EXPECT_FALSE(panel.AllowEditPlayerName());
}

// A load can finish after the player has closed the panel. The completion is called once while the
// panel is closing and once after it has been destroyed, and neither call may bring it back or log
// an exception.
TEST_F(LeaderboardPanelTest, CompletionAfterCloseChangesNothing) {
    CustomLeaderboardPanel& panel = OpenPanel(User("me", "Mia"));
    rf::GameObject* root = panel.GetGameObject().Parent();
    ASSERT_NE(root, nullptr);
    panel.OnClickClose();
    // A copy held by the test keeps the completion callable on its own, apart from the panel that
    // made it.
    auto late = pending;
    late(true, {Row("Ann", 1, 1)}, nullptr);  // the same frame: the panel is closing
    t.Step();
    EXPECT_TRUE(rf::FindObjectsOfType<CustomLeaderboardPanel>(true).empty());
    late(true, {Row("Ann", 1, 1)}, nullptr);  // after it is gone
    t.Step();
    EXPECT_FALSE(t.log().Contains("Exception"));
}

// Follows a name from the dialog to storage, to the local player and on to the board, cleaning
// included. The cases run in sequence on one dialog, because a refused name must leave the one
// stored before it.
TEST_F(LeaderboardPanelTest, RenameDialogStoresACleanName) {
    DreamloSocialPlatform& platform = LoadPlatform();
    SocialPlatformCenter::Init();
    DreamloPlatformSetup::Setup(*SocialPlatformCenter::Instance());
    CustomLeaderboardPanel* panel = platform.ShowDreamloLeaderboard(&Board());
    ASSERT_NE(panel, nullptr);
    EditPlayerNamePanel& dialog = *panel->editPlayerNamePanel;
    panel->OnClickEditPlayerName();
    EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
    EXPECT_EQ(dialog.inputField->text, "Player1700000000");

    // Names are cut to 24 characters, not bytes: 25 two-byte letters keep 24 of them, which is 48
    // bytes. The literal starting with the direction mark is split because a hex escape takes in
    // as many hex digits as follow, and the "e" of "evil" is one.
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused, the name stays
    } cases[] = {
        {"  Ann Lee  ", "Ann Lee"},
        {"x\nMallory", "xMallory"},
        {"\xe2\x80\xae"
         "evil\xe2\x80\xac",
         "evil"},
        {"<b>Bo</b>", "<b>Bo</b>"},  // stored as typed; rows break the markup when shown
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9"},
        {"   ", nullptr},
        {"\t\n\x01", nullptr},
        {"", nullptr},
    };
    std::string expected = "Player1700000000";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.ShowEditPlayername(c.typed);
        dialog.OnClickConfirm();
        EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
        // A refused case leaves the expectation at the last accepted name, so the three refusals
        // are checked against the 24 accented letters.
        if (c.stored) expected = c.stored;
        EXPECT_EQ(DreamloSocialPlatform::PlayerName(), expected);
        EXPECT_EQ(platform.LocalPlayer()->UserName(), expected);
    }
    // Three inputs are refused but two lines are expected, so one of the refusals goes unlogged.
    EXPECT_EQ(t.log().Count("Dreamlo Player Name Refused: nothing left to show"), 2);
    // The name line belongs to the identity's first start only, not to a rename.
    int nameLines = 0;
    // A match adds one, as the bool converts to an int.
    for (const std::string& line : t.log().Lines())
        nameLines += line.starts_with("Dreamlo Player Name:");
    EXPECT_EQ(nameLines, 1);

    // The new name goes out with the next score, and a line feed cannot forge a second row.
    server.Seed({});
    Advance(3);
    bool done = false;
    platform.ReportScore(5, kPub, [&](bool) { done = true; });
    // The score is reported asynchronously, so frames are stepped until the completion runs. The
    // board is read after that, when the request has been answered.
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_EQ(server.Board().size(), 1u);
    // The player's name travels as the text of the entry; the entry's own name is the player id.
    // The accented letters must come back whole after escaping and decoding.
    EXPECT_EQ(server.Board()[0].text, expected);
    DreamloSocialPlatform::SetPlayerName("x\nMallory");
    // Writes the name straight into the player object, past the dialog's cleaning, so the line
    // feed has to be removed on the way to the service.
    platform.LocalPlayer()->playerName = "x\nMallory";
    Advance(3);
    done = false;
    platform.ReportScore(6, kPub, [&](bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // Still one entry, since the server finds the same id and updates it.
    ASSERT_EQ(server.Board().size(), 1u);
    EXPECT_EQ(server.Board()[0].text, "xMallory");
}

// The default platform counts as signed in and has a user of its own, so a plain check for an
// authenticated user would pick that user's name. The dreamlo name must win both before and after
// the dreamlo platform becomes active, and it must be the one sent with a score.
TEST_F(LeaderboardPanelTest, DefaultPlatformNeverLendsItsPlaceholderName) {
    DreamloSocialPlatform& platform = LoadPlatform();
    SocialPlatformCenter::SignIn();  // the engine's default platform, signed in
    ASSERT_TRUE(rf::PlatformSystem::Get().Social().IsDefaultActive());
    ASSERT_TRUE(SocialPlatformCenter::ActivePlatform().GetLocalUser()->Authenticated());
    EXPECT_EQ(DreamloSocialPlatform::PreferActiveSocialPlayerName(), "Player1700000000");
    Advance(3);
    bool done = false;
    platform.ReportScore(9, kPub, [&](bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(server.Board().at(0).text, "Player1700000000");

    // The scene's setup component activates the dreamlo platform.
    t.LoadScene(R"({"objects":[{"name":"Setup","components":[{"type":"DreamloPlatformSetup"}]}]})");
    t.Step();
    // Compares addresses: the scene activates the platform already loaded rather than another one.
    EXPECT_EQ(&SocialPlatformCenter::ActivePlatform(), &platform);
    EXPECT_EQ(DreamloSocialPlatform::PreferActiveSocialPlayerName(), "Player1700000000");
}

// Runs the whole chain with the real load action, unlike the tests that hold the completion. The
// seeded ids carry two different prefixes and one name contains markup, which must reach the row
// without taking effect.
TEST_F(LeaderboardPanelTest, CentreOpensThePanelOnTheLoopbackBoard) {
    server.Seed({{"GamePlay_a", 300, 0, "Ann"}, {"GameCenter_b", 200, 0, "<i>Bob</i>"}});
    LoadPlatform();
    SocialPlatformCenter::Init();
    DreamloPlatformSetup::Setup(*SocialPlatformCenter::Instance());
    Advance(3);
    SocialPlatformCenter::ShowLeaderboard(kPub);
    auto panels = rf::FindObjectsOfType<CustomLeaderboardPanel>();
    ASSERT_EQ(panels.size(), 1u);
    CustomLeaderboardPanel& panel = *panels[0];
    EXPECT_EQ(Tips(panel), "Loading...");
    EXPECT_EQ(panel.GetGameObject()
                  .GetTransform()
                  .Find("TitleText")
                  ->GetGameObject()
                  .GetComponent<rf::UiText>()
                  ->text,
              "Top");
    // Two seeded entries and the unranked own row make three.
    ASSERT_TRUE(StepUntil([&] { return panel.RankEntries().size() == 3; }));
    t.Step();
    auto rows = ShownRows(panel);
    EXPECT_EQ(TextOf(*rows[0], "PlayerInfoText"),
              "<color=#DB9019>Me(Player1700000000)</color>\nNot ranked yet");
    EXPECT_EQ(TextOf(*rows[1], "PlayerInfoText"), "Ann\n300");
    EXPECT_EQ(rf::ParseRichText(TextOf(*rows[2], "PlayerInfoText"), {}, true).size(), 1u);

    // Against a service that never answers, a second panel shows the failure tip after the
    // five-second wait, not before.
    server.SetFaults({.slow = true});
    Advance(3);
    SocialPlatformCenter::ShowLeaderboard(kPub);
    // The first panel is still open, so the search finds both. The check below confirms that the
    // last one found is the new panel.
    auto* second = rf::FindObjectsOfType<CustomLeaderboardPanel>().back();
    ASSERT_NE(second, &panel);
    long long start = rf::Time::FrameCount();
    ASSERT_TRUE(StepUntil([&] { return Tips(*second) != "Loading..."; }));
    EXPECT_EQ(Tips(*second), "Could not load the leaderboard");
    // Time is counted in frames at 60 to the second, so a five-second wait is 300 frames and the
    // limits allow about six frames either way.
    double waited = double(rf::Time::FrameCount() - start) / 60.0;
    EXPECT_GT(waited, 4.9);
    EXPECT_LT(waited, 5.1);
}

// One frame of the panel with 200 rows, drawn with a real GL context. RINGFALL_PANEL_PNG=path
// keeps the picture.
TEST(LeaderboardPanelRender, TwoHundredRowsOnAPhoneScreen) {
    // Draws into a real window-sized frame and judges the saved picture by its pixels. The engine
    // lives in an inner block, so it is shut down before the screenshot is opened.
    const std::string dir = rf::test::MakeTempDir();
    const std::string shot = dir + "/panel.png";
    {
        rf::EngineConfig config = rf::test::TestEngine::DefaultConfig();
        config.headless = false;
        config.width = 360;
        config.height = 640;
        config.frames = 3;
        config.screenshot = shot;
        rf::test::TestEngine t(config);
        t.LoadScene(R"({"objects":[{"name":"Events","components":[{"type":"EventSystem"}]}]})");
        auto panelTemplate = rf::Resources::Load<rf::Template>("CustomLeaderboardCanvas");
        ASSERT_TRUE(panelTemplate);
        auto* panel =
            rf::Instantiate(panelTemplate->Root()).GetComponentInChildren<CustomLeaderboardPanel>();
        auto me = std::make_shared<DreamloLocalUser>();
        me->playerName = "Player1700000000";
        me->image = Icon();
        LeaderboardRankEntries rows;
        // Scores fall by 311 a row, from 98000 to 36111 at the last, so their order agrees with
        // the ranks 1 to 200. The second row's name has bold tags and a non-ASCII letter, to draw
        // both in the picture.
        for (int i = 0; i < 200; ++i) {
            auto row = std::make_shared<LeaderboardRankEntry>();
            auto user = std::make_shared<DreamloLocalUser>();
            user->playerName =
                i == 1 ? "<b>Zo\xc3\xab</b>" : "Player" + std::to_string(4100 + i * 7);
            user->image = Icon();
            row->player = user;
            row->playerScore = ScoreOf("GamePlay_" + std::to_string(i), 98000 - i * 311, "", i + 1);
            rows.push_back(row);
        }
        // Answers at once, inside StartLoadRanking, so the rows are in place before the first
        // frame is stepped.
        panel->loadEntriesAction = [&](CustomLeaderboardPanel::EntriesLoaded done) {
            done(true, rows, nullptr);
        };
        panel->SetLeaderboard(nullptr, me);
        panel->StartLoadRanking();
        t.Step(3);
        // The 200 rows plus the player's own on top, as no own entry was passed.
        EXPECT_EQ(panel->RankEntries().size(), 201u);
        // Row objects are made for what fits the view and not for each of the 201 entries; without
        // that limit a long board would cost an object per row.
        EXPECT_LE(panel->ScrollView()->RowObjectCount(), 12);
    }
    rf::Result<rf::Image> loaded = rf::LoadImageFile(shot);
    ASSERT_TRUE(loaded) << loaded.Error();
    const rf::Image& image = *loaded;
    // The pixel index below relies on this width, and the columns scanned run up to 339.
    ASSERT_EQ(image.width, 360);
    // The own row's colour shows in the first row (below the header), nowhere lower.
    auto orange = [&](int y0, int y1) {
        // Counts pixels close to the own row's colour DB9019. The tolerance lets in the blended
        // edges of letters, which are not exactly that colour.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 100; x < 340; ++x) {
                // Four bytes a pixel, row after row: x 100, y 100 starts at (100 * 360 + 100) * 4
                // = 144400.
                const std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
                n += std::abs(p[0] - 0xDB) < 40 && std::abs(p[1] - 0x90) < 40 &&
                     std::abs(p[2] - 0x19) < 60;
            }
        return n;
    };
    EXPECT_GT(orange(100, 160), 20);
    // A few stray matches are tolerated, but a colour tag running on into later rows would give
    // far more.
    EXPECT_LT(orange(170, 620), 5);
    // Copied out before the temporary folder is removed below.
    if (const char* keep = std::getenv("RINGFALL_PANEL_PNG"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    rf::test::RemoveTree(dir);
}

// The title-screen button: shown for a configured board, its click goes through the scene's
// binding to the centre and opens that board's panel; hidden for a board not configured.
TEST_F(LeaderboardPanelTest, TitleButtonOpensTheBoardThroughTheCentre) {
    t.LoadScene(R"({"objects":[
        {"name":"DreamloPlatform","components":[
            {"type":"DreamloSocialPlatform"},
            {"type":"DreamloLeaderBoard","board":"Main","leaderboardName":"Top"},
            {"type":"DreamloPlatformSetup"}]},
        {"name":"Button","id":"button","components":[
            {"type":"Button","onClick":[{"target":"button","method":"OnClick"}]},
            {"type":"LeaderboardButton","boardName":"Main",
             "onShowLeaderboard":[{"target":"button","method":"ShowLeaderboard"}]},
            {"type":"SocialPlatformCenter"}]},
        {"name":"Elsewhere","components":[{"type":"LeaderboardButton","boardName":"Other"}]}]})");
    t.Step();
    rf::GameObject* button = rf::GameObject::Find("Button");
    ASSERT_NE(button, nullptr);
    // The object is in the scene, so a null result means that Find passes over hidden objects.
    EXPECT_EQ(rf::GameObject::Find("Elsewhere"), nullptr) << "no board 'Other': hidden";
    EXPECT_NE(SocialPlatformCenter::Instance(), nullptr) << "the setup made the centre";
    Advance(3);
    button->GetComponent<rf::Button>()->Click();
    auto panels = rf::FindObjectsOfType<CustomLeaderboardPanel>();
    ASSERT_EQ(panels.size(), 1u);
    // The scene names the board "Main", and the panel holds the public code that the settings file
    // gives for that name.
    EXPECT_EQ(panels[0]->Leaderboard()->Id(), kPub);
}

// The game's main scene carries the platform with its board and sets it up: the title button
// shows for the configured board and opens it, and scores go out under the stored name even
// after the engine's default platform signed in.
TEST_F(LeaderboardPanelTest, MainGameSetsUpThePlatformAndItsButton) {
    SocialPlatformCenter::Init();
    SocialPlatformCenter::SignIn();  // start-up signs in on the default platform first
    // Loads the shipped scene instead of one written in the test, so a change to its platform,
    // board or button objects can fail here.
    rf::SceneManager::LoadSceneNow("MainGame", rf::LoadSceneMode::Single);
    t.Step(2);
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(&SocialPlatformCenter::ActivePlatform(), platform);
    // The default platform signed in first, so this would differ if its user's name were
    // preferred.
    EXPECT_EQ(DreamloSocialPlatform::PreferActiveSocialPlayerName(),
              DreamloSocialPlatform::PlayerName());
    ASSERT_NE(platform->FindBoard(kPub), nullptr);
    EXPECT_NE(platform->LocalPlayer()->Picture(), nullptr) << "the GamePlay icon";
    rf::GameObject* button = rf::GameObject::Find("LeaderboardButton");
    ASSERT_NE(button, nullptr);
    Advance(3);
    button->GetComponent<rf::Button>()->Click();
    auto panels = rf::FindObjectsOfType<CustomLeaderboardPanel>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]
                  ->GetGameObject()
                  .GetTransform()
                  .Find("TitleText")
                  ->GetGameObject()
                  .GetComponent<rf::UiText>()
                  ->text,
              "Leaderboard");

    // Without the board's codes the button is hidden.
    std::filesystem::remove(t.DataDir() + "/dreamlo.json");
    // The running platform already holds the board, so it is destroyed and a frame stepped before
    // the scene is loaded again. The new one then has to start without the settings file.
    rf::Destroy(&platform->GetGameObject());
    t.Step();
    rf::SceneManager::LoadSceneNow("MainGame", rf::LoadSceneMode::Single);
    t.Step(2);
    EXPECT_EQ(rf::GameObject::Find("LeaderboardButton"), nullptr);
}
