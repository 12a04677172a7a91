/*
 * Runs tweens through the whole engine loop, so the test engine's frames and physics steps drive
 * them rather than a manager stepped by hand. Together the cases tie the phases to their clocks,
 * the time scale to frame tweens, and a tween's life to the object it moves.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

TEST(TweenSystem, PhasesFollowTheFrameAndThePhysicsStep) {
    test::TestEngine t;  // 1/60 s frames, 0.02 s physics steps
    GameObject& o = GameObject::Create("Mover");
    Transform& tr = o.GetTransform();
    Tweens::MoveLocalY(tr, 1.2f, 1.2f).WithEase(Ease::Linear);
    float fixedValue = 0.0f;
    Tweens::Value(
        &fixedValue, [&] { return fixedValue; }, [&](const float& v) { fixedValue = v; }, 1.0f,
        1.0f)
        .WithEase(Ease::Linear)
        .InPhase(TweenPhase::PhysicsStep);
    // Both clocks cover one second: 60 / 60 for the move, which is then at 1.2 * 1.0 / 1.2 = 1.0,
    // and 50 * 0.02 for the physics tween, which has just finished.
    t.Step(60);  // one second: 60 frames, 50 physics steps
    EXPECT_NEAR(tr.LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(fixedValue, 1.0f, 1e-4f);

    // Scaled time stops frame tweens; unscaled ones go on.
    Time::SetScale(0.0f);
    float unscaled = 0.0f;
    Tweens::Value(
        &unscaled, [&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 0.5f)
        .WithUnscaledTime();
    // 30 frames are 0.5 s, the whole unscaled duration.
    t.Step(30);
    EXPECT_NEAR(tr.LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    Time::SetScale(1.0f);
}

TEST(TweenSystem, TransformTweensTurnShortAndEndWithTheirObject) {
    test::TestEngine t;
    GameObject& spinner = GameObject::Create("Spinner");
    Tweens::RotateLocal(spinner.GetTransform(), {0, 0, 360}, 1.0f)
        .WithLoops(kEndlessLoops, LoopMode::Yoyo);
    t.Step(20);
    // A turn of 360 degrees is the identity rotation, so the short way is no turn.
    EXPECT_NEAR(glm::dot(spinner.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 1.0f,
                1e-5f);

    GameObject& doomed = GameObject::Create("Doomed");
    int done = 0;
    TweenHandle h =
        Tweens::Scale(doomed.GetTransform(), glm::vec3(2.0f), 1.0f).WhenDone([&] { ++done; });
    t.Step(10);
    Destroy(&doomed);
    // Long enough for the remaining 50 frames of the scaling, had it lived on.
    t.Step(60);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::Kill(spinner.GetTransform()), 1);
}

}  // namespace
}  // namespace rf
