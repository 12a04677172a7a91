#include <gtest/gtest.h>

#include <string>

#include "MotionTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/motion/RigidLRMovement.h"
#include "game/motion/TouchMoveInput.h"

namespace ringfall {
namespace {

using motiontest::Play;

// The ball as the game builds it: a touch tracker, a body and the lateral movement. Screens are
// 720 pixels wide, so 72 pixels of drag are a tenth of the screen.
RigidLRMovement& Ball(float x = 0.0f) {
    rf::Physics::SetGravity({0, 0, 0});
    rf::GameObject& b = motiontest::MakeObject("Ball", {x, 3, 7});
    b.AddComponent<rf::SphereCollider>().radius = 0.5f;
    b.AddComponent<rf::Rigidbody>();
    b.AddComponent<TouchMoveInput>();
    return b.AddComponent<RigidLRMovement>();
}

float X(const RigidLRMovement& m) {
    return m.GetTransform().Position().x;
}

// One physics step per frame. A drag of a quarter screen moves the target by a quarter road;
// the body stands on the target but never leaves the road, and when the touch ends a target
// beyond the edge is pulled back to it.
TEST(RigidLRMovement, DragMovesTheTargetAndTheRoadHoldsTheBody) {
    rf::test::TestEngine t(motiontest::FrameTime(0.02));
    RigidLRMovement& m = Ball();
    Play(t,
         "0 TouchDown 0 100 600\n"
         "1 TouchMove 0 280 600\n"
         "2 TouchMove 0 460 600\n"
         "3 TouchMove 0 640 600\n"
         "4 TouchMove 0 460 600\n"
         "5 TouchMove 0 280 600\n"
         "6 TouchMove 0 700 600\n"
         "7 TouchUp 0\n");
    const struct {
        float target;
        float x;
    } frames[] = {{0, 0},       {2.5f, 2.5f}, {5, 5},     {7.5f, 5},  {5, 5},
                  {2.5f, 2.5f}, {8.33f, 5},   {8.33f, 5}, {8.33f, 5}, {5, 5}};
    for (size_t i = 0; i < std::size(frames); ++i) {
        t.Step();
        EXPECT_NEAR(m.TargetX(), frames[i].target, 0.01f) << "frame " << i;
        EXPECT_NEAR(X(m), frames[i].x, 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(m.GetTransform().Position().y, 3.0f);
    EXPECT_EQ(m.GetTransform().Position().z, 7.0f);
}

// Several physics steps in one frame apply that frame's drag once, not once per step.
TEST(RigidLRMovement, AFramesDragCountsOnceWhateverTheNumberOfPhysicsSteps) {
    rf::test::TestEngine t(motiontest::FrameTime(0.06));  // three steps of 0.02 s a frame
    RigidLRMovement& m = Ball();
    Play(t,
         "0 TouchDown 0 300 600\n"
         "1 TouchMove 0 372 600\n");
    t.Step(3);
    EXPECT_NEAR(m.TargetX(), 1.0f, 1e-4f);
    EXPECT_NEAR(X(m), 1.0f, 1e-4f);
}

// A drag of 300 pixels spread evenly over one second moves the target the same at every frame
// rate, with physics at 50 steps a second: frames without a step keep their movement for the
// next one.
TEST(RigidLRMovement, ADragMovesTheStackTheSameAtEveryFrameRate) {
    const float due = 10.0f * 300.0f / 720.0f;
    for (int fps : {25, 30, 50, 60, 90, 120, 144, 240}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        rf::test::TestEngine t(motiontest::FrameTime(1.0 / fps));
        RigidLRMovement& m = Ball();
        std::string script = "0 TouchDown 0 100 600\n";
        for (int frame = 1; frame <= fps; ++frame)
            script += std::to_string(frame) + " TouchMove 0 " +
                      std::to_string(100.0 + 300.0 * frame / fps) + " 600\n";
        script += std::to_string(fps + 1) + " TouchUp 0\n";
        Play(t, script);
        t.Step(fps + 10);
        EXPECT_NEAR(m.TargetX(), due, 1e-3f);
        EXPECT_NEAR(X(m), due, 1e-3f);
    }
}

struct KeyCase {
    const char* name;
    float speed;
    const char* key;
    float perStep;
};

class KeySpeeds : public ::testing::TestWithParam<KeyCase> {};

// Held keys move the target by speed x axis x step time, with no limit while held; the body
// stops at the edge and leaves it at once after the release pulled the target back.
TEST_P(KeySpeeds, HeldKeysDriveTheTargetAndReleasePullsItBack) {
    const KeyCase& c = GetParam();
    rf::test::TestEngine t(motiontest::FrameTime(0.02));
    RigidLRMovement& m = Ball();
    m.keyboardLRMoveSpeed = c.speed;
    Play(t, std::string("0 KeyDown ") + c.key + "\n300 KeyUp " + c.key + "\n");
    t.Step(60);  // the axis has reached full deflection
    const float before = m.TargetX();
    t.Step();
    EXPECT_NEAR(m.TargetX() - before, c.perStep, 1e-4f);
    t.Step(239);
    const float edge = c.perStep > 0 ? 5.0f : -5.0f;
    EXPECT_GT(std::abs(m.TargetX()), 5.5f) << "no limit on the target while a key is held";
    EXPECT_EQ(X(m), edge);
    t.Step();  // released
    EXPECT_EQ(m.TargetX(), edge);
    EXPECT_EQ(X(m), edge);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeySpeeds,
                         ::testing::Values(KeyCase{"RightAtDefaultSpeed", 10, "RightArrow", 0.2f},
                                           KeyCase{"LeftAtHalfSpeed", 5, "LeftArrow", -0.1f},
                                           KeyCase{"LetterD", 10, "D", 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidLRMovement, EasingClosesAFractionAndPauseHoldsTheBody) {
    rf::test::TestEngine t(motiontest::FrameTime(0.02));
    RigidLRMovement& m = Ball(0);
    m.interpolation = 10;  // a fifth of the remaining way per 0.02 s step
    Play(t,
         "0 TouchDown 0 100 600\n"
         "1 TouchMove 0 244 600\n");  // target 2
    t.Step(2);
    EXPECT_NEAR(X(m), 0.4f, 1e-4f);
    t.Step();
    EXPECT_NEAR(X(m), 0.72f, 1e-4f);

    m.SetPauseLRControl(true);
    Play(t, "0 TouchMove 0 388 600\n");  // would move the target by 2 more
    t.Step(5);
    EXPECT_NEAR(X(m), 0.72f, 1e-4f);
    EXPECT_NEAR(m.TargetX(), 2.0f, 1e-4f) << "input is ignored while paused";

    m.SetPauseLRControl(false);
    t.Step(60);
    EXPECT_NEAR(X(m), 2.0f, 1e-3f) << "back toward the target kept through the pause";

    // Disabled, it takes no steps and keeps its target; enabled again it goes on from it.
    m.SetEnabled(false);
    m.GetComponent<rf::Rigidbody>()->MovePosition({-3, 3, 7});
    t.Step();
    EXPECT_NEAR(X(m), -3.0f, 1e-4f);
    m.SetEnabled(true);
    t.Step(60);
    EXPECT_NEAR(X(m), 2.0f, 1e-3f);
}

}  // namespace
}  // namespace ringfall
