// The ball stack: taps and their interval, pops, spawning, colours and the camera target.

#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "game/motion/RigidLRMovement.h"
#include "tests/game/gameplay/LevelFixture.h"

using namespace ringfall;
using namespace ringfall::test;
using CharacterStateExtensions::IsDead;

namespace {
using BallStack = LevelFixture;
}  // namespace

TEST_F(BallStack, ReadyOnTheFirstFrameWithTheStackPlacedAtOnce) {
    ColorBallPlayer& p = Player();
    EXPECT_TRUE(CharacterStateExtensions::IsReady(p.PlayerState()));
    ASSERT_EQ(p.Balls(), 10);
    EXPECT_GE(ColorBallPlayer::skinId, 0);
    EXPECT_LT(ColorBallPlayer::skinId, 3);
    // The bottom ball sits at the player's origin, each one above it one ball height higher.
    for (int k = 0; k < 10; ++k) {
        rf::GameObject* ball = p.BallObjects()[std::size_t(9 - k)].Get();
        EXPECT_NEAR(ball->GetTransform().LocalPosition().y, 0.5f * float(k), 1e-5f);
        EXPECT_TRUE(ball->ActiveSelf());
    }
    EXPECT_FALSE(p.gameFinishTitleText->Enabled());
    EXPECT_TRUE(p.tap2PlayButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(p.tap2ContinueButton->GetGameObject().ActiveSelf());
    // No tap is read before play.
    Script("1 MouseDown Left 100 100\n20 MouseUp Left 100 100\n");
    t.Step(25);
    EXPECT_EQ(p.Balls(), 10);
}

TEST_F(BallStack, TapsWaitTwoTenthsOfASecondAndAHeldTouchRepeatsUntilTheLastBall) {
    ColorBallPlayer& p = Player();
    Play();
    // Held from the next frame on (frames of 0.03 s): 6 frames are 0.18 s, 7 are 0.21 s.
    Script("0 MouseDown Left 100 100\n");
    t.Step(6);
    EXPECT_EQ(p.Balls(), 10) << "no tap within 0.2 s of the play button";
    t.Step(1);
    EXPECT_EQ(p.Balls(), 9);
    EXPECT_NEAR(PlayerVelocity().y, p.tapBounceSpeed, 2.f) << "the tap throws the stack up";
    t.Step(7);
    EXPECT_EQ(p.Balls(), 8) << "a held touch taps again once 0.2 s have passed";
    t.Step(7 * 7);
    EXPECT_EQ(p.Balls(), 1);
    EXPECT_FALSE(IsDead(p.PlayerState()));
    t.Step(7);
    EXPECT_EQ(p.Balls(), 0);
    EXPECT_TRUE(IsDead(p.PlayerState())) << "popping the last ball ends the level at once";
    EXPECT_TRUE(p.Rb()->isKinematic);
    EXPECT_FALSE(p.MainCollider()->Enabled());
}

TEST_F(BallStack, APopGrowsAndFadesTheBallAwayAndTheRestSlideDown) {
    ColorBallPlayer& p = Player();
    p.SwitchColor(1);
    Play();
    rf::Ref<rf::GameObject> bottom = p.BallObjects().back();
    rf::Animator* animator = bottom->GetComponentInChildren<rf::Animator>();
    t.RunFor(0.25);
    p.TapBounce();
    EXPECT_EQ(animator->PlayingTrigger(), "Jump") << "the bottom ball's trigger fired";
    EXPECT_EQ(bottom->GetTransform().Parent(), nullptr);
    auto* renderer = bottom->GetComponentInChildren<rf::Renderer>();
    EXPECT_TRUE(renderer->HasMaterialInstance()) << "a copy of the dead-ball material fades";
    t.RunFor(0.09);
    EXPECT_GT(bottom->GetTransform().LocalScale().x, 0.5f);
    EXPECT_LT(renderer->DrawnMaterial(0)->MainColor().a, 1.f);
    t.RunFor(0.12);
    EXPECT_FALSE(bottom) << "the popped ball is gone after 0.15 s";
    // The new bottom ball slides to the origin over 0.5 s.
    rf::GameObject* now = p.BallObjects().back().Get();
    EXPECT_GT(now->GetTransform().LocalPosition().y, 0.f);
    t.RunFor(0.4);
    EXPECT_NEAR(now->GetTransform().LocalPosition().y, 0.f, 1e-4f);
}

TEST_F(BallStack, SpaceTapsOverTheInterfaceWhereTouchesDoNot) {
    ColorBallPlayer& p = Player();
    Play();
    t.RunFor(0.3);
    // The pointer over the interface (the top bar at y 1140) is no tap; Space is.
    Script("0 MouseDown Left 360 1140\n4 KeyDown Space\n5 KeyUp Space\n");
    t.Step(3);
    EXPECT_EQ(p.Balls(), 10);
    t.Step(3);
    EXPECT_EQ(p.Balls(), 9);
}

TEST_F(BallStack, OptionsChangeWhatTapsAndSpawnsDo) {
    ColorBallPlayer& p = Player();
    // Without pops a tap only bounces.
    p.popBallOnTap = false;
    Play();
    t.RunFor(0.3);
    p.TapBounce();
    EXPECT_EQ(p.Balls(), 10);
    EXPECT_GT(PlayerVelocity().y, 5.f);
    // One ball at most without multiBallMode: none added to a stack, one to an empty one.
    p.multiBallMode = false;
    p.SpawnBall(10);
    EXPECT_EQ(p.Balls(), 10);
    p.ReleaseBalls(false);
    EXPECT_EQ(p.Balls(), 0);
    p.SpawnBall(10);
    EXPECT_EQ(p.Balls(), 1);
    p.SpawnBall(0);
    p.SpawnBall(-3);
    EXPECT_EQ(p.Balls(), 1);
}

TEST_F(BallStack, SwitchColorRepaintsTheStackAndLaterBalls) {
    ColorBallPlayer& p = Player();
    p.SwitchColor(2);
    p.SpawnBall(2);
    auto c2 = rf::Assets::Load<rf::Material>("materials/C2");
    for (auto& ball : p.BallObjects())
        EXPECT_EQ(ball->GetComponentInChildren<rf::Renderer>()->SharedMaterial(), c2);
    EXPECT_EQ(ColorBallPlayer::skinId, 2);
}

TEST_F(BallStack, TheCameraTargetFollowsTheStackDownNeverUp) {
    ColorBallPlayer& p = Player();
    rf::Transform& target = *p.camTarget;
    float start = target.Position().y;
    // The stack falls from 1.5 to below 0 (no course): the target follows.
    t.RunFor(0.5);
    float low = target.Position().y;
    EXPECT_LT(low, start);
    EXPECT_NEAR(low, p.GetTransform().Position().y, 0.4f) << "within one physics step's fall";
    EXPECT_NEAR(target.Position().x, 0.f, 1e-5f) << "only y moves";
    // Thrown up again, the stack leaves the target where it was.
    Play();
    t.RunFor(0.25);
    p.TapBounce();
    t.RunFor(0.1);
    EXPECT_GT(p.GetTransform().Position().y, target.Position().y);
}

TEST_F(BallStack, TapModeSwitchesTapsLateralMovementAndTheFrozenX) {
    ColorBallPlayer& p = Player();
    Play();
    t.RunFor(0.3);
    p.tapMode = false;
    Script("0 MouseDown Left 100 100\n");
    t.Step(10);
    EXPECT_EQ(p.Balls(), 10) << "no tap is read";
    EXPECT_FALSE(p.LRMovement()->Enabled());
    EXPECT_FALSE(rf::HasAll(p.Rb()->Constraints(), rf::BodyConstraints::FreezePositionX));
    EXPECT_TRUE(rf::HasAll(p.Rb()->Constraints(), rf::BodyConstraints::FreezePositionZ))
        << "the other constraints stay";
    p.tapMode = true;
    t.Step();
    EXPECT_TRUE(p.LRMovement()->Enabled());
    EXPECT_TRUE(rf::HasAll(p.Rb()->Constraints(), rf::BodyConstraints::FreezePositionX));
    EXPECT_EQ(p.Balls(), 9) << "the held touch taps again";
}
