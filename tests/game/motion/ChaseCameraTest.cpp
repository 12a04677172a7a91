/*
 * Drives camera chasing, retargeting and target following through a TestEngine and compares the
 * resulting poses with worked figures. Each test constructs its engine first, then makes objects
 * or loads a scene, sets component fields and advances time with Step or RunFor. The chase tests
 * expect a spring that nears its point gradually, while the follow tests expect an offset, taken
 * when following starts, to be kept on the chosen axes.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <stdexcept>
#include <string>

#include "MotionTestSupport.h"
#include "game/motion/ChaseCamera.h"
#include "game/motion/TargetFollow.h"

namespace ringfall {
namespace {

using motiontest::MakeObject;

struct ChaseCase {
    const char* name;  // names the case in the test list
    double frameTime;
    UpdateMode mode;
};

class ChaseFigures : public ::testing::TestWithParam<ChaseCase> {};

// A camera at rest whose point jumps 10 units away closes about 5.9 of the gap after half a
// second, 9.1 after one and 9.97 after two, whatever runs the step, and never passes the point.
TEST_P(ChaseFigures, ClosesTheGapAsACriticallyDampedSpring) {
    rf::test::TestEngine t(motiontest::FrameTime(GetParam().frameTime));
    auto& camera = MakeObject("Camera").AddComponent<ChaseCamera>();
    camera.updateType = GetParam().mode;
    camera.moveTo = MakeObject("Point", {10, 0, 0}).GetTransform();
    // The figures fit 10 * (1 - (1 + 4t) * e^(-4t)): at 0.5 s that is 10 * (1 - 3 * 0.1353) =
    // 5.94. The times must ascend, since elapsed carries on from one mark to the next.
    const struct {
        double at;
        float closed;
    } marks[] = {{0.5, 5.94f}, {1.0, 9.08f}, {2.0, 9.97f}};
    double elapsed = 0;
    for (const auto& m : marks) {
        // The 1e-9 absorbs rounding in the summed frame times. Ten additions of 0.1 give
        // 0.9999999999999999, which without it would count as short of 1.0 and run an eleventh
        // step.
        while (elapsed + 1e-9 < m.at) {
            t.Step();
            elapsed += GetParam().frameTime;
            // Checked after each step, so an overshoot that swings back before the next mark still
            // fails.
            ASSERT_LE(camera.GetTransform().Position().x, 10.0f) << "passed the point";
        }
        EXPECT_NEAR(camera.GetTransform().Position().x, m.closed, 0.03f) << "at " << m.at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    StepRates, ChaseFigures,
    ::testing::Values(ChaseCase{"AfterFrameAt60", 1.0 / 60, UpdateMode::AfterFrame},
                      ChaseCase{"AfterFrameAt30", 1.0 / 30, UpdateMode::AfterFrame},
                      ChaseCase{"EveryFrameAt60", 1.0 / 60, UpdateMode::EveryFrame},
                      // Five physics steps of 0.02 s per frame: the step's own time counts.
                      ChaseCase{"PhysicsStepAt10", 0.1, UpdateMode::PhysicsStep}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChaseCamera, ANegativeOrZeroTimeReachesBothTargetsWithinTheStep) {
    rf::test::TestEngine t;
    auto& camera = MakeObject("Camera").AddComponent<ChaseCamera>();
    // The step stores a negative time back as 0, and 0 means no easing: position and direction
    // both arrive in a single step.
    camera.chaseTime = -1;
    camera.moveTo = MakeObject("Point", {0, 4, -10}).GetTransform();
    camera.lookAt = MakeObject("Look", {0, 0, 20}).GetTransform();
    rf::GameObject& roll = MakeObject("Roll");
    // A quarter turn about z lays this up axis along x. The view direction (0, -4, 30) has no x
    // part, so the camera can match that up completely and the dot product below reaches 1.
    roll.GetTransform().SetEulerAngles({0, 0, 90});
    camera.rollTo = roll.GetTransform();
    t.Step();
    EXPECT_EQ(camera.chaseTime, 0.0f);
    const rf::Transform& c = camera.GetTransform();
    EXPECT_LT(glm::distance(c.Position(), glm::vec3(0, 4, -10)), 1e-4f);
    EXPECT_LT(glm::distance(glm::normalize(c.Forward()), glm::normalize(glm::vec3(0, -4, 30))),
              1e-4f);
    // The up axis lies as close as it can to the roll object's up.
    EXPECT_NEAR(glm::dot(c.Up(), roll.GetTransform().Up()), 1.0f, 1e-3f);
}

TEST(ChaseCamera, AbsentPointsLeaveTheirPartOfThePoseAlone) {
    rf::test::TestEngine t;
    auto& camera = MakeObject("Camera", {0, 0, -5}).AddComponent<ChaseCamera>();
    rf::Transform& c = camera.GetTransform();
    rf::GameObject& point = MakeObject("Point", {3, 0, -5});
    rf::GameObject& look = MakeObject("Look", {0, 10, -5});
    camera.lookAt = look.GetTransform();

    // Without moveTo the camera stays and turns toward lookAt (with world up).
    t.Step(3);
    EXPECT_EQ(c.Position(), glm::vec3(0, 0, -5));
    // The look point is straight above, parallel to world up, which therefore does not settle the
    // roll; the check covers the forward axis alone.
    EXPECT_LT(glm::distance(c.Forward(), glm::vec3(0, 1, 0)), 1e-4f);

    // Without lookAt it moves but keeps its rotation, even with a roll object.
    camera.lookAt.Reset();
    camera.moveTo = point.GetTransform();
    camera.rollTo = look.GetTransform();
    const glm::quat held = c.Rotation();
    t.Step(10);
    EXPECT_GT(c.Position().x, 0.1f);
    EXPECT_EQ(c.Rotation(), held);

    // A destroyed moveTo counts as empty from the next step on.
    rf::Destroy(&point);
    // The position is sampled after this step, so the camera may still move during it; the five
    // steps that follow must leave it exactly in place.
    t.Step();
    const glm::vec3 left = c.Position();
    t.Step(5);
    EXPECT_EQ(c.Position(), left);
}

TEST(ChaseCameraTarget, RetargetsOnStartKeepingTheRollObject) {
    rf::test::TestEngine t;
    t.LoadScene(R"({ "objects": [
      { "name": "Camera", "id": "cam", "position": [0, 0, 0],
        "components": [ { "type": "ChaseCamera", "moveTo": "a", "rollTo": "roll", "chaseTime": 0.2 } ] },
      { "name": "A", "id": "a", "position": [1, 0, 0] },
      { "name": "B", "id": "b", "position": [0, 5, 0] },
      { "name": "Look", "id": "look", "position": [0, 0, 9] },
      { "name": "Roll", "id": "roll" },
      { "name": "Switch", "components": [
          { "type": "ChaseCameraTarget", "moveTo": "b", "lookAt": "look", "targetCamera": "cam",
            "setOnStart": true } ] },
      { "name": "Idle", "components": [ { "type": "ChaseCameraTarget", "moveTo": "a" } ] } ] })");
    // The first step runs the start hooks. Switch names neither rollTo nor chaseTime, so the
    // camera must still hold roll and 0.2 from its own entry.
    t.Step();
    auto* camera = rf::GameObject::Find("Camera")->GetComponent<ChaseCamera>();
    EXPECT_EQ(camera->moveTo.Get(), &rf::GameObject::Find("B")->GetTransform());
    EXPECT_EQ(camera->lookAt.Get(), &rf::GameObject::Find("Look")->GetTransform());
    EXPECT_EQ(camera->rollTo.Get(), &rf::GameObject::Find("Roll")->GetTransform());
    EXPECT_EQ(camera->chaseTime, 0.2f);
    t.RunFor(1.5);
    EXPECT_LT(glm::distance(camera->GetTransform().Position(), glm::vec3(0, 5, 0)), 0.01f);

    // Without a camera there is nothing to write to: a warning, no crash.
    rf::GameObject::Find("Idle")->GetComponent<ChaseCameraTarget>()->SetAsTarget();
    EXPECT_TRUE(t.log().Contains("[ChaseCameraTarget] 'Idle' has no camera to retarget"));
}

struct FollowCase {
    const char* name;
    float chaseTime;
    bool x, y, z;
    double frameTime;
    glm::vec3 afterOneStep;  // follower starts at (0, 5, 0) over a target at the origin
};

class FollowSteps : public ::testing::TestWithParam<FollowCase> {};

// The target jumps to (10, 10, 10) after following starts.
TEST_P(FollowSteps, KeepTheOffsetOnTheChosenAxes) {
    const FollowCase& fc = GetParam();
    rf::test::TestEngine t(motiontest::FrameTime(fc.frameTime));
    rf::GameObject& target = MakeObject("Target");
    auto& follow = MakeObject("Follower", {0, 5, 0}).AddComponent<TargetFollow>();
    // This gives one follow step per frame with the whole frame time. In the physics step a 0.5 s
    // frame would be split, and LongStepLands would no longer cover a single long step.
    follow.updateType = UpdateMode::EveryFrame;
    follow.chaseTime = fc.chaseTime;
    follow.followX = fc.x;
    follow.followY = fc.y;
    follow.followZ = fc.z;
    EXPECT_FALSE(follow.Enabled()) << "stopped until started";
    // The offset (0, 5, 0) is taken here, so the target has to jump afterwards; the goal is then
    // (10, 10, 10) + (0, 5, 0) = (10, 15, 10).
    follow.StartFollow(&target.GetTransform());
    target.GetTransform().SetPosition({10, 10, 10});
    t.Step();
    const glm::vec3 p = follow.GetTransform().Position();
    EXPECT_NEAR(p.x, fc.afterOneStep.x, 1e-4f);
    EXPECT_NEAR(p.y, fc.afterOneStep.y, 1e-4f);
    EXPECT_NEAR(p.z, fc.afterOneStep.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowSteps,
    ::testing::Values(FollowCase{"Exact", 0, true, true, true, 0.02, {10, 15, 10}},
                      FollowCase{"OnlyY", 0, false, true, false, 0.02, {0, 15, 0}},
                      FollowCase{
                          "FourPercentPerStep", 0.5f, true, true, true, 0.02, {0.4f, 5.4f, 0.4f}},
                      FollowCase{"LongStepLands", 0.5f, true, true, true, 0.5, {10, 15, 10}},
                      FollowCase{"NoAxis", 0, false, false, false, 0.02, {0, 5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetFollow, StartingWithoutATargetThrowsAndChangesNothing) {
    rf::test::TestEngine t;
    auto& follow = MakeObject("Follower", {0, 5, 0}).AddComponent<TargetFollow>();
    try {
        follow.StartFollow();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), kNoTargetToFollow);
    }
    EXPECT_FALSE(follow.Enabled());
}

TEST(TargetFollow, RestartTakesANewOffsetAndAutoStartKeepsTheScenePlacement) {
    rf::test::TestEngine t;
    t.LoadScene(R"({ "objects": [
      { "name": "Target", "id": "target", "position": [0, 0, 0] },
      { "name": "Camera", "position": [0, 3, -6], "components": [
          { "type": "CameraFollow", "target": "target", "autoStartFollow": true } ] } ] })");
    rf::Transform& target = rf::GameObject::Find("Target")->GetTransform();
    auto* follow = rf::GameObject::Find("Camera")->GetComponent<CameraFollow>();
    // Following has to be on before the target moves, so that the offset (0, 3, -6) comes from the
    // scene placement; a target at (1, -20, 0) then gives (1, -17, -6).
    ASSERT_TRUE(follow->Enabled());
    target.SetPosition({1, -20, 0});
    t.Step(2);  // the default step runs in the physics step
    EXPECT_EQ(follow->GetTransform().Position(), glm::vec3(1, -17, -6));

    follow->StopFollow();
    follow->GetTransform().SetPosition({0, 0, 0});  // moved by hand while stopped
    // If following went on here, the follower would be pulled back to (1, -17, -6) and the restart
    // would take the old offset again.
    t.Step(2);
    // Without an argument the earlier target is used again. The offset is now (0, 0, 0) - (1, -20,
    // 0) = (-1, 20, 0), so a target at (1, -30, 0) puts the follower at (0, -10, 0).
    follow->StartFollow();
    target.SetPosition({1, -30, 0});
    t.Step(2);
    EXPECT_EQ(follow->GetTransform().Position(), glm::vec3(0, -10, 0));

    rf::Destroy(&target.GetGameObject());
    t.Step(2);  // a destroyed target stops the follow step, the component stays enabled
    EXPECT_TRUE(follow->Enabled());
    EXPECT_EQ(follow->GetTransform().Position(), glm::vec3(0, -10, 0));
}

}  // namespace
}  // namespace ringfall
