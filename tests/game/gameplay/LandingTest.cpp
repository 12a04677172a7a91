// Landings on rings, the finish, the result and continue, and a level that ends only once.

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/audiofx/AudioManager.h"
#include "game/audiofx/EffectManager.h"
#include "game/gameplay/GameDataManager.h"
#include "tests/game/gameplay/LevelFixture.h"

using namespace ringfall;
using namespace ringfall::test;
using namespace CharacterStateExtensions;

namespace {

using Landing = LevelFixture;

// Texts of the floating interface texts alive now (copies of "FlyTips").
std::vector<std::string> FlyingTexts() {
    // The name alone would also match the template and hidden copies, so both are filtered out and
    // the list holds what is on show.
    std::vector<std::string> out;
    for (rf::UiText* text : rf::FindObjectsOfType<rf::UiText>())
        if (text->GetGameObject().Name().find("FlyTips") != std::string::npos &&
            !text->GetGameObject().IsTemplate() && text->GetGameObject().ActiveInHierarchy())
            out.push_back(text->GetText());
    return out;
}

}  // namespace

// The bonus follows the size of the stack after the ring's balls are added, and a neutral segment
// doubles it: 10 + 10 = 20 balls, 2 x 20 = 40, plus 1 for the landing.
TEST_F(Landing, CorrectLandingsShatterTheRingAndScoreWithTheirBonusText) {
    // A stack of 10 on a ring worth 7: its colour gives 17 balls and 1 + 17; a neutral segment
    // (worth 7 x 1.5 = 10) gives 20 balls and 1 + 40.
    struct Case {
        bool neutral;
        int balls;
        int score;
        const char* text;
    } cases[] = {{false, 17, 18, "+17"}, {true, 20, 41, "Perfect\n+40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rf::SceneManager::LoadSceneNow("Level");
        t.Step();
        ColorBallPlayer& p = Player();
        p.SwitchColor(1);
        rf::Ref<ColorBlockGroup> ring(&PlaceRing(c.neutral ? ColorBlockGround::kNeutral : 1));
        rf::Ref<rf::GameObject> ringObject(&ring->GetGameObject());
        Play();
        // The ring can be gone by the time the condition is tested, so an empty reference also
        // ends the wait and is never asked for IsHitted.
        ASSERT_TRUE(t.RunUntil([&] { return !ring || ring->IsHitted(); }, 100));
        EXPECT_EQ(p.Balls(), c.balls);
        EXPECT_EQ(p.Score(), c.score);
        EXPECT_GT(PlayerVelocity().y, 10.f) << "the landing bounces the stack up";
        // Comparing the whole list also proves that one landing shows one text.
        EXPECT_EQ(FlyingTexts(), std::vector<std::string>{c.text});
        t.Step();
        EXPECT_FALSE(ringObject) << "the ring is gone";
        // Its segments fall apart with their colliders off, and are gone after 2 s.
        int pieces = 0;
        // The pieces have left the ring, so they are looked up in the whole scene.
        for (ColorBlockGround* s : rf::FindObjectsOfType<ColorBlockGround>()) {
            ++pieces;
            EXPECT_EQ(s->GetTransform().Parent(), nullptr);
            EXPECT_FALSE(s->GetComponent<rf::Collider>()->Enabled());
            EXPECT_NE(s->GetComponent<rf::Rigidbody>(), nullptr);
        }
        EXPECT_EQ(pieces, 6);
        t.RunFor(2.1);
        EXPECT_TRUE(rf::FindObjectsOfType<ColorBlockGround>().empty());
    }
}

// The bonus depends on its text: without the template the landing scores 1 instead of 18. The
// balls do not depend on it, so the stack still grows to 10 + 7 = 17.
TEST_F(Landing, WithoutTheFlyTipsTemplateALandingScoresOneAndNoBonus) {
    ColorBallPlayer& p = Player();
    rf::GameObject* tips = nullptr;
    ASSERT_TRUE(EffectManager::Shared()->FindUIEffectPrefab("FlyTips", tips));
    rf::Destroy(tips);
    // This step lets the removal of the template take effect before the landing.
    t.Step();
    p.SwitchColor(0);
    rf::Ref<ColorBlockGroup> ring(&PlaceRing(0));
    Play();
    ASSERT_TRUE(t.RunUntil([&] { return !ring || ring->IsHitted(); }, 100));
    EXPECT_EQ(p.Score(), 1);
    EXPECT_EQ(p.Balls(), 17);
}

TEST_F(Landing, AWrongColourKillsScattersAndShowsLevelFailedAfterTwoSeconds) {
    ColorBallPlayer& p = Player();
    p.SwitchColor(0);
    ColorBlockGroup& ring = PlaceRing(2);
    Play();
    ASSERT_TRUE(t.RunUntil([&] { return IsDead(p.PlayerState()); }, 100));
    // The wait stops at the frame of death, so this time is the base for the two-second delay
    // measured below.
    double deadAt = rf::Time::Now();
    EXPECT_FALSE(ring.IsHitted()) << "a wrong colour breaks nothing";
    EXPECT_EQ(p.Score(), 0);
    EXPECT_EQ(p.Balls(), 0);
    EXPECT_TRUE(p.Rb()->isKinematic);
    EXPECT_FALSE(p.MainCollider()->Enabled());
    // The balls fly up and apart as free bodies.
    int released = 0;
    // Bodies without "Ball" in their name are skipped, so the count covers the ten balls of the
    // stack and nothing else.
    for (rf::Rigidbody* body : rf::FindObjectsOfType<rf::Rigidbody>()) {
        if (body->GetGameObject().Name().find("Ball") == std::string::npos) continue;
        ++released;
        EXPECT_EQ(body->GetTransform().Parent(), nullptr);
        EXPECT_TRUE(body->GetComponent<rf::Collider>()->Enabled());
    }
    EXPECT_EQ(released, 10);
    t.Step();
    // The crash effect of the colour plays at the stack and moves with it.
    rf::GameObject* crash = nullptr;
    // The effect is searched for among the stack's children, since being a child is what makes it
    // move along.
    for (int i = 0; i < p.GetTransform().ChildCount(); ++i)
        if (p.GetTransform().GetChild(i)->GetGameObject().Name().find("Crash") == 0)
            crash = &p.GetTransform().GetChild(i)->GetGameObject();
    EXPECT_NE(crash, nullptr);

    ASSERT_TRUE(t.RunUntil([&] { return p.gameFinishTitleText->Enabled(); }, 200));
    // The title can appear only on a frame, so the delay may be off by one frame length.
    EXPECT_NEAR(rf::Time::Now() - deadAt, 2.0, kFrame + 1e-6);
    EXPECT_EQ(p.gameFinishTitleText->GetText(), "Level Failed");
    EXPECT_TRUE(p.tap2ContinueButton->GetGameObject().ActiveSelf());
    ASSERT_EQ(FinishedReports(), 1);
    EXPECT_FALSE(analytics->Reports().back().won);

    // Continue after a loss reloads the level and keeps the stored level.
    p.tap2ContinueButton->Click();
    t.Step(2);
    EXPECT_EQ(GameDataManager::Shared().CurrentLevel(), 0);
    // The reload creates a new player. The old one is used here for its address alone and must not
    // be read any more.
    EXPECT_NE(&Player(), &p);
    EXPECT_TRUE(IsReady(Player().PlayerState()));
}

// The stack first breaks the ring at height 0, then falls through the gap to the finish at -6. The
// win is stored at once, while the title and the total score are checked after the delay.
TEST_F(Landing, TheFinishWinsWithoutABounceAndStoresTheNextLevelAtOnce) {
    ColorBallPlayer& p = Player();
    rf::Ref<ColorBlockGroup> ring(&PlaceRing(ColorBlockGround::kNeutral, 0.f));
    Place("templates/Finish", {0.f, -6.f, 0.f});
    rf::GameObject* confetti =
        &rf::Camera::Main()->GetTransform().Find("Confetii")->GetGameObject();
    EXPECT_FALSE(confetti->ActiveSelf());
    Play();
    ASSERT_TRUE(t.RunUntil([&] { return !ring || ring->IsHitted(); }, 100));
    // The score is kept here so that the finish, the late calls and the result text can all be
    // compared with it.
    const int score = p.Score();
    ASSERT_TRUE(t.RunUntil([&] { return IsWin(p.PlayerState()); }, 300));
    double wonAt = rf::Time::Now();
    EXPECT_EQ(rf::Prefs::GetInt("Default:Level"), 1) << "a player who quits keeps the win";
    EXPECT_LE(PlayerVelocity().y, 0.5f) << "the finish does not bounce the stack";
    EXPECT_TRUE(confetti->ActiveSelf());
    EXPECT_EQ(p.Balls(), 0);
    EXPECT_FALSE(p.tap2ContinueButton->GetGameObject().ActiveSelf())
        << "no continue before the result";

    // The level ends once: further finish contacts, crashes and landings change nothing.
    p.Win();
    p.CrashOnWrongColor();
    p.Die();
    // The ring has a colour the stack does not have and stands at height 40, out of its way. The
    // hit is made by a direct call, which would kill a stack still in play.
    ColorBlockGround& wrong = *PlaceRing((ColorBallPlayer::skinId + 1) % 3, 40.f)
                                   .GetGameObject()
                                   .GetComponentInChildren<ColorBlockGround>();
    p.HitBlockGround(wrong);
    EXPECT_TRUE(IsWin(p.PlayerState()));
    EXPECT_EQ(p.Score(), score);

    ASSERT_TRUE(t.RunUntil([&] { return p.gameFinishTitleText->Enabled(); }, 200));
    EXPECT_NEAR(rf::Time::Now() - wonAt, 1.5, kFrame + 1e-6);
    EXPECT_EQ(p.gameFinishTitleText->GetText(), "Level Pass\n" + std::to_string(score));
    EXPECT_EQ(GameDataManager::Shared().TopScore(), score);
    EXPECT_EQ(GameDataManager::Shared().TotalScore(), score);
    EXPECT_EQ(GameDataManager::Shared().CurrentLevel(), 1);
    // The extra time gives a second report the chance to arrive before the list is compared.
    t.RunFor(3);
    using K = rf::AnalyticsReport::Kind;
    // Both reports name level 0, the one played, although the stored level is already 1.
    std::vector<rf::AnalyticsReport> expected{{K::Started, "0"},
                                              {K::Finished, "0", true, float(score)}};
    EXPECT_EQ(analytics->Reports(), expected) << "one start, one end, of the level played";

    p.tap2ContinueButton->Click();  // only moves on
    t.Step(2);
    // The win has already moved the level from 0 to 1, so a continue that advanced it again would
    // give 2.
    EXPECT_EQ(GameDataManager::Shared().CurrentLevel(), 1);
    EXPECT_EQ(rf::Prefs::GetInt("Default:Level"), 1);
    EXPECT_TRUE(IsReady(Player().PlayerState()));
}

TEST_F(Landing, EveryContactButTheFinishBouncesWithHeavyHapticsOnlyWhilePlaying) {
    AudioManager::SetVibrationOn(true);
    ColorBallPlayer& p = Player();
    rf::GameObject& floor = Place("templates/Finish", {0.f, 0.f, 0.f});
    // Without its tag the finish piece is an ordinary floor, so touching it bounces the stack
    // instead of winning.
    floor.SetTag("Untagged");
    ASSERT_TRUE(t.RunUntil([&] { return PlayerVelocity().y > 10.f; }, 100));
    EXPECT_NEAR(PlayerVelocity().y, p.groundBounceSpeed, 1.f);
    EXPECT_TRUE(IsReady(p.PlayerState()));
    EXPECT_TRUE(recorders->haptics.Calls().empty()) << "no haptics before play";
    Play();
    // The pause outlasts the 0.2-second tap interval, so the tap that follows counts.
    t.RunFor(0.25);
    p.TapBounce();
    // The tap gives the light impact and the next floor contact the heavy one, so the wait ends at
    // two calls and their order can be checked.
    ASSERT_TRUE(t.RunUntil([&] { return recorders->haptics.Calls().size() == 2; }, 200));
    EXPECT_EQ(recorders->haptics.Calls(),
              (std::vector<std::string>{"Impact:Light", "Impact:Heavy"}));
}
