/*
 * Runs each motion component inside a test engine: a test adds the component to a new object, sets
 * its fields, steps the engine, and compares the transform with values worked out by hand. Turning
 * at a rate per second is told apart from turning by an angle per frame by repeating cases at 60
 * and 30 frames per second. The movers that take their start values when enabled need their fields
 * set first, so those tests build the object inactive or switch the component off and on. Two
 * helpers turn rotations and positions into degrees for the comparisons.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

#include "MotionTestSupport.h"
#include "engine/tween/TweenSystem.h"
#include "game/motion/Floater.h"
#include "game/motion/PointArrayMovement.h"
#include "game/motion/ReverseMovers.h"
#include "game/motion/Revolution.h"
#include "game/motion/Rotator.h"
#include "game/motion/TweenObject.h"

namespace ringfall {
namespace {

using motiontest::MakeObject;

/// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Rounding can push the dot of two unit quaternions slightly above 1, where acos
    // would return NaN, hence the upper limit.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

/// Signed angle in degrees of a point about the z axis.
float OrbitAngle(const glm::vec3& p) {
    // The result lies between -180 and 180 degrees, so it equals the total turn only while that
    // stays under half a circle. The orbit cases turn at most 20 degrees.
    return glm::degrees(std::atan2(p.y, p.x));
}

struct SpinCase {
    const char* name;
    glm::vec3 rotation;
    float speed;
    float timeScale;
    double frameTime;
    float degreesPerSecond;  // about the own z axis
};

class RotatorRates : public ::testing::TestWithParam<SpinCase> {};

TEST_P(RotatorRates, TurnsByRateTimesSpeedPerSecondOfGameTime) {
    const SpinCase& c = GetParam();
    rf::test::TestEngine t(motiontest::FrameTime(c.frameTime));
    rf::GameObject& ring = MakeObject("Ring", {2, 3, 4});
    ring.GetTransform().SetEulerAngles({30, 0, 0});  // turns about its own, tilted z axis
    const glm::quat before = ring.GetTransform().Rotation();
    auto& rotator = ring.AddComponent<Rotator>();
    rotator.rotation = c.rotation;
    rotator.speed = c.speed;
    // The scale is set after the engine exists and before its first step, so the single frame
    // measured below already runs at it. A scale of 0 must give no turn at all.
    rf::Time::SetScale(c.timeScale);
    t.Step(1);
    // One frame's share of the rate: 120 degrees per second is 2 degrees at 1/60 s and 4 degrees
    // at 1/30 s, while half speed gives 1 degree.
    const float perFrame = c.degreesPerSecond * static_cast<float>(c.frameTime);
    // Multiplying on the right turns about the object's own z axis, which the 30 degree tilt has
    // moved away from the world's. With the factors swapped, the expected turn would be about the
    // world axis.
    const glm::quat expected = before * glm::angleAxis(glm::radians(perFrame), glm::vec3(0, 0, 1));
    EXPECT_LT(AngleBetween(ring.GetTransform().Rotation(), expected), 1e-2f);
    EXPECT_EQ(ring.GetTransform().Position(), glm::vec3(2, 3, 4));
}

// The last argument builds the test names from the case names. GoogleTest wants these unique and
// made of letters, digits and underscores, which a new case has to respect.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotatorRates,
    ::testing::Values(SpinCase{"Full", {0, 0, 120}, 1, 1, 1.0 / 60, 120},
                      SpinCase{"HalfSpeed", {0, 0, 120}, 0.5f, 1, 1.0 / 60, 60},
                      SpinCase{"ClockStopped", {0, 0, 120}, 1, 0, 1.0 / 60, 0},
                      SpinCase{"RingDrewMinus90", {0, 0, -90}, 1, 1, 1.0 / 60, -90},
                      SpinCase{"ThirtyFramesSameRate", {0, 0, 120}, 1, 1, 1.0 / 30, 120}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrbitCase {
    const char* name;
    float degree;
    float addition;
    bool reverse;
    float perFrame;
};

class RevolutionAngles : public ::testing::TestWithParam<OrbitCase> {};

// Degrees per frame, whatever the frame time; below 1 in size nothing turns.
TEST_P(RevolutionAngles, TurnsAFixedAnglePerFrame) {
    const OrbitCase& c = GetParam();
    // Both frame times must give the same angle after ten frames. A component that scaled its turn
    // by the frame time would turn twice as far per frame in the second pass.
    for (double frameTime : {1.0 / 60, 1.0 / 30}) {
        rf::test::TestEngine t(motiontest::FrameTime(frameTime));
        rf::GameObject& centre = MakeObject("Centre", {1, 1, 0});
        // The moon starts 2 units from the centre along positive x, so its orbit angle begins at 0
        // and the angle read later is the whole turn. At -1.5 degrees a frame it ends at -15.
        auto& orbit = MakeObject("Moon", {3, 1, 0}).AddComponent<Revolution>();
        orbit.center = centre.GetTransform();
        orbit.autoRevolutionDegree = c.degree;
        orbit.autoRevolutionDegreeAddtion = c.addition;
        orbit.reverse = c.reverse;
        t.Step(10);
        const glm::vec3 p = orbit.GetTransform().Position();
        EXPECT_NEAR(glm::distance(p, glm::vec3(1, 1, 0)), 2.0f, 1e-4f);
        EXPECT_NEAR(OrbitAngle(p - glm::vec3(1, 1, 0)), 10 * c.perFrame, 1e-2f)
            << "at " << 1 / frameTime << " frames per second";
        EXPECT_NEAR(glm::degrees(glm::roll(orbit.GetTransform().Rotation())), 10 * c.perFrame,
                    1e-2f)
            << "the orientation turns along";
    }
}

// BelowOne carries an extra of 5 and still expects 0, so the extra does not lift a base angle
// below 1 over the threshold. SmallExtraKept expects the exact sum, 1 + 0.5, so an extra that
// small is not randomised.
INSTANTIATE_TEST_SUITE_P(Cases, RevolutionAngles,
                         ::testing::Values(OrbitCase{"BelowOne", 0.9f, 5, false, 0},
                                           OrbitCase{"One", 1, 0, false, 1},
                                           OrbitCase{"MinusOneAndAHalf", -1.5f, 0, false, -1.5f},
                                           OrbitCase{"SmallExtraKept", 1, 0.5f, false, 1.5f},
                                           OrbitCase{"Reversed", 2, 0, true, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Revolution, RandomisesOnceAtStartAndStopsAfterItsTime) {
    rf::test::TestEngine t;
    auto& orbit = MakeObject("Moon", {2, 0, 0}).AddComponent<Revolution>();
    orbit.autoRevolutionDegree = 1;
    orbit.autoRevolutionDegreeAddtion = 10;
    orbit.autoDisableAfterTime = 2;
    t.Step();
    // The first step has replaced the field's 10 by a random amount between 0 and 10. The value is
    // kept here so the next step can show that it isn't drawn again.
    const float extra = orbit.autoRevolutionDegreeAddtion;
    EXPECT_GE(extra, 0.0f);
    EXPECT_LE(extra, 10.0f);
    t.Step();
    EXPECT_EQ(orbit.autoRevolutionDegreeAddtion, extra) << "drawn once";

    // Without a centre nothing moves, but the countdown runs and disables it near 2 s.
    EXPECT_TRUE(t.RunUntil([&] { return !orbit.Enabled(); }, 200));
    // The component switches itself off on a frame boundary, so its time may miss 2 s by a frame;
    // the tolerance is one and a half frames at 60 per second.
    EXPECT_NEAR(rf::Time::Now(), 2.0, 1.5 / 60);
    EXPECT_EQ(orbit.GetTransform().Position(), glm::vec3(2, 0, 0));

    // Enabled again with a centre, it turns on without a limit.
    orbit.center = MakeObject("Centre").GetTransform();
    orbit.SetEnabled(true);
    // 300 frames are 5 s at 60 per second, well past the 2 s limit, so a countdown that started
    // afresh on enabling would have switched the component off again.
    t.Step(300);
    EXPECT_TRUE(orbit.Enabled());
    EXPECT_NE(orbit.GetTransform().Position(), glm::vec3(2, 0, 0));
}

TEST(Revolution, ARandomDirectionReplacesTheScenesChoice) {
    int reversed = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
        c.seed = seed;
        rf::test::TestEngine t(c);
        auto& orbit = MakeObject("Moon").AddComponent<Revolution>();
        // Starting from true makes an ignored random choice visible: all 40 runs would then count
        // as reversed, above the upper bound. A draw that gave false each time would count 0,
        // under the lower one.
        orbit.reverse = true;
        orbit.randomReverse = true;
        t.Step();
        reversed += orbit.reverse ? 1 : 0;
    }
    EXPECT_GT(reversed, 5);
    EXPECT_LT(reversed, 35);
}

TEST(TweenObject, ApproachesAndStopsShortOfTheEnd) {
    rf::test::TestEngine t;
    rf::GameObject& o = MakeObject("Mover");
    auto& mover = o.AddComponent<TweenObject>();
    // The object has to outlive the tween here, because its resting position and active state are
    // read after the stop.
    mover.autoDestroy = false;
    mover.speed = 10;
    mover.StartTween({0, 0, 0}, {0, 20, 0});
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0));
    // Each frame covers a sixth of what remains, so the distance shrinks by 5/6 a frame: 20, 16.7,
    // 13.9 and so on. It drops below 0.6 after about twenty frames, so the limit of 600 only ends
    // a run that never stops.
    ASSERT_TRUE(t.RunUntil([&] { return !mover.Tweening(); }, 600));
    // Stops once a step (remaining x 10/60) falls below 0.1: about 0.6 before the end.
    EXPECT_NEAR(o.GetTransform().Position().y, 20 - 0.6f, 0.1f);
    EXPECT_TRUE(o.ActiveSelf());
}

TEST(TweenObject, APausedFrameIsNoStopAndAFastStepLandsOnTheEnd) {
    rf::test::TestEngine t;
    rf::GameObject& o = MakeObject("Mover");
    o.SetActive(false);
    auto& mover = o.AddComponent<TweenObject>();
    // Without a limit the first step would go from 0 to 40, the next to -120, since each overshoot
    // is multiplied by 5 again. Limited, the first running frame lands exactly on 8.
    mover.speed = 300;  // a factor of 5 per frame: unclamped it would fly off ever farther
    mover.start = {0, 0, 0};
    mover.end = {8, 0, 0};
    mover.StartTween();
    EXPECT_TRUE(o.ActiveSelf()) << "starting activates the object";

    rf::Time::SetScale(0);
    // With the clock stopped a step has length 0, which is under the stopping threshold of 0.1.
    // The mover has to tell this apart from an arrival, or a pause would destroy the object.
    t.Step(3);
    EXPECT_TRUE(mover.Tweening()) << "a paused frame neither stops nor destroys";
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0));

    rf::Time::SetScale(1);
    // The handle turns false once the object is destroyed. The plain references to the object and
    // its mover must not be used after the last step, so the final check goes through the handle.
    rf::Ref<rf::GameObject> handle(o);
    t.Step();
    EXPECT_EQ(handle->GetTransform().Position(), glm::vec3(8, 0, 0));
    EXPECT_TRUE(mover.Tweening());
    // Nothing remains to cover now, so the step is 0 with the clock running; this counts as the
    // arrival and destroys the object.
    t.Step();
    EXPECT_FALSE(handle) << "stopped at the end and destroyed";
}

TEST(TweenObject, StopsAtOnceWhenStartIsEndAndStopTweenKeepsTheObject) {
    rf::test::TestEngine t;
    rf::GameObject& a = MakeObject("Same");
    auto& same = a.AddComponent<TweenObject>();
    // With no distance to cover, the first step is already below the threshold, so the tween ends
    // and destroys its object in the first frame.
    same.StartTween({1, 1, 1}, {1, 1, 1});
    rf::Ref<rf::GameObject> aRef(a);
    t.Step();
    EXPECT_FALSE(aRef);

    rf::GameObject& b = MakeObject("Stopped");
    auto& stopped = b.AddComponent<TweenObject>();
    stopped.StartTween({0, 0, 0}, {0, 0, 50});
    t.Step(5);
    // Automatic destruction is left at its default, under which the object above was destroyed.
    // That this one survives shows that stopping by hand does not take the same path as arriving.
    stopped.StopTween();
    const glm::vec3 at = b.GetTransform().Position();
    t.Step(5);
    EXPECT_EQ(b.GetTransform().Position(), at);
    EXPECT_TRUE(b.ActiveSelf());
}

TEST(Floater, RisesAndSinksBetweenItsStartAndTheOffset) {
    rf::test::TestEngine t;
    rf::GameObject& o = MakeObject("Coin", {0, 2, 0});
    auto& still = MakeObject("Still", {5, 5, 5}).AddComponent<Floater>();
    auto& f = o.AddComponent<Floater>();
    f.duration = 2;
    f.endPositionOffset = {0, 1, 0};
    // Each leg lasts 2 s: up from 2 to 3, back to 2, then up again. The third mark shows that the
    // motion repeats instead of ending after one round trip.
    const struct {
        double at;
        float y;
    } marks[] = {{2.0, 3.0f}, {4.0, 2.0f}, {6.0, 3.0f}};
    double elapsed = 0;
    for (const auto& m : marks) {
        t.RunFor(m.at - elapsed);
        elapsed = m.at;
        // A leg ends within a frame of its time; the curve is flat there.
        EXPECT_NEAR(o.GetTransform().Position().y, m.y, 0.01f) << "at " << m.at << " s";
    }
    EXPECT_EQ(still.GetTransform().Position(), glm::vec3(5, 5, 5)) << "duration 0 never moves";
}

TEST(Floater, LocalSpaceFollowsTheParentAndReenablingShiftsTheBand) {
    rf::test::TestEngine t;
    rf::GameObject& parent = MakeObject("Parent");
    rf::GameObject& o = MakeObject("Coin");
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& f = o.AddComponent<Floater>();
    f.floatType = FloatType::Local;
    f.duration = 1;
    f.endPositionOffset = {1, 0, 0};
    // The parent moves after the floater was set up. A local float keeps its band of 0 to 1 in x
    // and is carried up to y 10, while one bound to world positions would stay at y 0.
    parent.GetTransform().SetPosition({0, 10, 0});
    t.RunFor(1.0);
    EXPECT_NEAR(o.GetTransform().Position().x, 1, 0.01f);
    EXPECT_NEAR(o.GetTransform().Position().y, 10, 1e-4f) << "floats about its parent";

    // Disabled in the middle of the way back: that leg still completes, then it rests.
    t.RunFor(0.5);
    // At 1.5 s the coin is halfway from 1 back to 0. The next second covers the half second left
    // of that leg and then shows that no new leg begins.
    f.SetEnabled(false);
    t.RunFor(1.0);
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0, 1e-4f);
    o.GetTransform().SetLocalPosition({4, 0, 0});
    f.SetEnabled(true);  // the next leg heads for the new start + offset
    t.RunFor(1.0);
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 5, 0.01f);
}

TEST(ReverseMovers, ScalerPulsesFromItsStartAndStopsWhereItIsWhenDisabled) {
    rf::test::TestEngine t;
    rf::GameObject& o = MakeObject("Badge");
    o.GetTransform().SetLocalScale({3, 3, 3});
    // The object stays inactive while the components are added and filled in, so activating it
    // enables them with their final values and the jump to the start uses the right scale and
    // rotation.
    o.SetActive(false);
    auto& pulse = o.AddComponent<ReverseScaler>();
    pulse.scaleStart = {1, 1, 1};
    pulse.scaleEnd = {1.2f, 1.2f, 1.2f};
    pulse.duration = 0.5f;
    auto& swing = o.AddComponent<ReverseRotator>();
    swing.rotationStart = {0, 0, -15};
    swing.rotationEnd = {0, 0, 15};
    swing.duration = 0.5f;
    o.SetActive(true);
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1)) << "jumps to the start";
    const glm::quat left = o.GetTransform().LocalRotation();

    // One leg takes 0.5 s, so the marks are mid-leg, far end, start and far end again. The swing
    // from -15 to 15 degrees spans 30, which gives 15 degrees halfway.
    const struct {
        double at;
        float scale;
        float swung;  // degrees from the start orientation
    } marks[] = {{0.25, 1.1f, 15}, {0.5, 1.2f, 30}, {1.0, 1.0f, 0}, {1.5, 1.2f, 30}};
    double elapsed = 0;
    for (const auto& m : marks) {
        t.RunFor(m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(o.GetTransform().LocalScale().x, m.scale, 0.01f) << "at " << m.at << " s";
        EXPECT_NEAR(AngleBetween(o.GetTransform().LocalRotation(), left), m.swung, 0.6f);
    }
    // This reaches 1.75 s, halfway through a way back, where scale and rotation are both changing.
    // Any tween left alive would therefore show in the ten frames that follow.
    t.RunFor(0.25);
    pulse.SetEnabled(false);  // kills every tween on the object, the swing too
    EXPECT_EQ(rf::Tweens::Manager().ActiveCount(&o.GetTransform()), 0);
    const glm::vec3 scale = o.GetTransform().LocalScale();
    const glm::quat turn = o.GetTransform().LocalRotation();
    t.Step(10);
    EXPECT_EQ(o.GetTransform().LocalScale(), scale);
    EXPECT_EQ(o.GetTransform().LocalRotation(), turn);
}

TEST(ReverseMovers, DegenerateSettingsLeaveTheObjectStill) {
    rf::test::TestEngine t;
    rf::GameObject& full = MakeObject("FullTurn");
    auto& r = full.AddComponent<ReverseRotator>();
    r.rotationEnd = {0, 0, 360};
    r.duration = 0.5f;
    // The component was enabled when it was added, before its fields were set. Switching it off
    // and on makes it start again with the values above.
    r.SetEnabled(false);
    r.SetEnabled(true);

    rf::GameObject& idle = MakeObject("NoDuration", {1, 2, 3});
    idle.AddComponent<ReverseFloater>().positionEnd = {9, 9, 9};

    rf::GameObject& manual = MakeObject("Manual");
    auto& m = manual.AddComponent<ReverseFloater>();
    m.postionStart = {0, 1, 0};
    m.positionEnd = {0, 5, 0};
    m.duration = 0.5f;
    // A tween in the manual phase isn't advanced by the engine's frames. Enabling still puts the
    // object at the start position, so y ends at 1 and not at 0 or on the way to 5.
    m.updateType = rf::TweenPhase::Manual;
    m.SetEnabled(false);
    m.SetEnabled(true);

    t.RunFor(0.3);
    EXPECT_LT(AngleBetween(full.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 1e-3f)
        << "0 and 360 are one orientation";
    EXPECT_EQ(idle.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(manual.GetTransform().LocalPosition(), glm::vec3(0, 1, 0)) << "set, never moved";
}

TEST(PointArrayMovement, SplitsTheLoopEvenlyAmongThePoints) {
    rf::test::TestEngine t;
    rf::GameObject& o = MakeObject("Saw", {7, 7, 7});
    auto& path = o.AddComponent<PointArrayMovement>();
    // Three points share 3 s, so each leg takes 1 s whatever its length: the first covers 10
    // units, the second only 1. The loop closes with a leg from the last point back to the first.
    path.points = {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}};
    path.duration = 3;
    t.Step();  // jumps to point 0 and sets off toward point 1 in the same frame
    EXPECT_LT(glm::distance(o.GetTransform().LocalPosition(), glm::vec3(0, 0, 0)), 0.5f);
    // One second per leg, far or near: points 1, 2, 0, 1 follow.
    const glm::vec3 visits[] = {{10, 0, 0}, {10, 1, 0}, {0, 0, 0}, {10, 0, 0}};
    for (const glm::vec3& p : visits) {
        t.RunFor(1.0);
        EXPECT_LT(glm::distance(o.GetTransform().LocalPosition(), p), 0.05f);
    }

    rf::GameObject& single = MakeObject("Single");
    auto& one = single.AddComponent<PointArrayMovement>();
    one.points = {{2, 2, 2}};
    // The object stays at the origin at first instead of jumping to the point, so reaching (2, 2,
    // 2) shows that a list of one point still produces a leg.
    one.resetPositionOnStart = false;
    t.RunFor(3.0);
    EXPECT_EQ(single.GetTransform().LocalPosition(), glm::vec3(2, 2, 2));
    // Shortened while a leg runs: that leg ends, then legs to the one point left follow, each
    // as long as the whole loop; no point outside the list is read.
    path.points.resize(1);
    // The running leg has at most 1 s left, and the leg to the one remaining point takes 3 / 1 = 3
    // s, so four seconds cover both.
    t.RunFor(4.0);
    EXPECT_LT(glm::distance(o.GetTransform().LocalPosition(), glm::vec3(0, 0, 0)), 1e-4f);
}

}  // namespace
}  // namespace ringfall
