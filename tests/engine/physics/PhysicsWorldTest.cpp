// The physics world on its own: pairs and their events, triggers, moving static shapes,
// constraints, queries and continuous collision.

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include <functional>
#include <map>
#include <stdexcept>

namespace rf {
namespace {

// Drops, throws and pushes bodies in a physics world and checks where they end up, which contact
// events they raise and what rays hit. GoogleTest builds a new fixture for each test, and SetUp
// puts a ground slab in its world. Dynamic adds moving bodies, then Run alternates an optional
// callback with a step, counts the step's events per pair of shapes and passes each on to onEvent.
// Tests read the counts through Of, so tallies must be cleared between cases that share one world.
// Handlers may change the world while Run is still going through the event list.
constexpr float kStep = 0.02f;
constexpr float kSlabHalf = 0.15f;  // the ground is 0.3 thick, like a ring segment

// Counts for one pair of shapes. maxPoints is the largest number of contact points that a single
// event of the pair carried, not a sum over events.
struct Tally {
    int enter = 0, stay = 0, exit = 0;
    int maxPoints = 0;
};

ShapeDef Box(glm::vec3 half) {
    ShapeDef d;
    d.geometry = BoxGeometry{half};
    return d;
}
ShapeDef Sphere(float radius) {
    ShapeDef d;
    d.geometry = SphereGeometry{radius};
    return d;
}

// Builds a box as a triangle mesh, so that tests can compare it with the box primitive of the same
// half extents.
TriangleMeshGeometry BoxMesh(glm::vec3 h) {
    TriangleMeshGeometry m;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the signs of x, y and z. Corner 5 is binary 101, so it
        // lies at (+x, -y, +z).
        m.positions.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    }
    // Twelve triangles, two per face. All wind the same way: for a triangle a, b, c the product (b
    // - a) x (c - a) points into the box. Triangle 0, 1, 3 on the -z face gives +z. Keep the order
    // when editing, or the faces will disagree.
    m.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return m;
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    BodyId ground;
    ShapeId groundShape;
    // Keyed by the event's first shape, then its second. Of looks up the smaller key first, so it
    // relies on events naming the pair in that order.
    std::map<std::pair<uint64_t, uint64_t>, Tally> tallies;
    // Runs after each step for every event, so a test can act like a contact handler.
    std::function<void(const ContactEvent&)> onEvent;

    void SetUp() override {
        ground = world.CreateBody(BodyDef{});
        groundShape = world.AddShape(ground, Box({5, kSlabHalf, 5}));
    }

    // The body gets exactly one shape, which is what lets ShapeOf identify it later.
    BodyId Dynamic(glm::vec3 position, const ShapeDef& shape, glm::vec3 velocity = {}) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = position;
        def.velocity = velocity;
        BodyId id = world.CreateBody(def);
        world.AddShape(id, shape);
        return id;
    }

    // beforeStep sees the world as the previous step left it. The state after the last step is
    // therefore not passed to it, and tests check that one after Run returns.
    void Run(int steps, const std::function<void()>& beforeStep = {}) {
        for (int i = 0; i < steps; ++i) {
            if (beforeStep) beforeStep();
            world.Step(kStep);
            for (const ContactEvent& e : world.Events()) {
                // Counted before onEvent runs, so an event still enters the tally when the handler
                // then destroys one of its shapes.
                Tally& t = tallies[{e.a.Key(), e.b.Key()}];
                if (e.phase == ContactPhase::Enter) ++t.enter;
                if (e.phase == ContactPhase::Stay) ++t.stay;
                if (e.phase == ContactPhase::Exit) ++t.exit;
                t.maxPoints = std::max(t.maxPoints, int(e.points.size()));
                // A reported point has to touch or overlap; a positive separation would mean a
                // contact announced across a gap.
                for (const ContactPoint& p : e.points) EXPECT_LE(p.separation, 0.0f);
                if (onEvent) onEvent(e);
            }
        }
    }

    // Takes the shapes in either order. For a pair that has not met it inserts an empty tally, so
    // the counts read as zero; use tallies.count to ask whether a pair was ever recorded.
    Tally& Of(ShapeId x, ShapeId y) {
        return x.Key() < y.Key() ? tallies[{x.Key(), y.Key()}] : tallies[{y.Key(), x.Key()}];
    }
    // The body must still exist and have a shape, since front() on an empty list is undefined.
    ShapeId ShapeOf(BodyId body) { return world.ShapesOf(body).front(); }
};

TEST_F(PhysicsWorldTest, OneEnterPerTouchingPairHoweverManyPoints) {
    struct Case {
        const char* name;
        ShapeDef shape;
        int minPoints;
    };
    ShapeDef capsule;
    // The last value selects the capsule's axis. With 0 it lies on its side, so it touches the
    // ground along a line and must report at least two points.
    capsule.geometry = CapsuleGeometry{0.3f, 2.0f, 0};
    const Case cases[] = {
        {"sphere", Sphere(0.5f), 1},
        {"box lands flat", Box({0.5f, 0.5f, 0.5f}), 4},
        {"capsule lies on its side", capsule, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tallies.clear();
        BodyId body = Dynamic({0, 2, 0}, c.shape);
        // Three seconds. The sphere drops 1.35 units to its resting height of 0.65 in about 26
        // steps, which leaves well over the 50 Stay events asked for.
        Run(150);
        const Tally& t = Of(groundShape, ShapeOf(body));
        EXPECT_EQ(t.enter, 1);
        EXPECT_EQ(t.exit, 0);
        EXPECT_GT(t.stay, 50);
        EXPECT_GE(t.maxPoints, c.minPoints);
        EXPECT_GT(world.GetPosition(body).y, kSlabHalf);
        world.DestroyBody(body);
    }
}

TEST_F(PhysicsWorldTest, NormalsPointFromSecondShapeToFirst) {
    BodyId ball = Dynamic({0, 1, 0}, Sphere(0.5f));
    bool seen = false;
    onEvent = [&](const ContactEvent& e) {
        if (e.phase != ContactPhase::Enter) return;
        seen = true;
        // Guards the points[0] reads below. A failed ASSERT inside a lambda leaves just the
        // lambda, so the test itself carries on.
        ASSERT_FALSE(e.points.empty());
        // The ground was made first, so it comes first in the pair: normals point down at it.
        EXPECT_EQ(e.a, groundShape);
        EXPECT_LT(e.points[0].normal.y, -0.9f);
        // The contact lies on the slab's top face, not at the ball's centre or the slab's middle.
        EXPECT_NEAR(e.points[0].point.y, kSlabHalf, 0.05f);
        // The ball falls from 1 to 0.65 before it touches, reaching about 2.6 units/s downwards.
        // The resting ground minus that gives about +2.6, so a swapped subtraction would turn the
        // sign and fail.
        EXPECT_GT(e.relativeVelocity.y, 1.0f);  // the ground minus the falling ball
    };
    Run(40);
    EXPECT_TRUE(seen);
    (void)ball;
}

// Changes the velocity from within the Enter handler, after the step has resolved the landing, and
// expects the next step to carry the ball up.
TEST_F(PhysicsWorldTest, BounceBySettingVelocityOnEnter) {
    BodyId ball = Dynamic({0, 2, 0}, Sphere(0.5f));
    float lowest = 10.0f, highestAfterBounce = 0.0f;
    int bounces = 0;
    onEvent = [&](const ContactEvent& e) {
        if (e.phase == ContactPhase::Enter) {
            ++bounces;
            world.SetVelocity(ball, {0, 6, 0});
        }
    };
    Run(200, [&] {
        glm::vec3 p = world.GetPosition(ball);
        lowest = std::min(lowest, p.y);
        // Heights count from the first bounce on, so the drop from 2 cannot pass for a rebound.
        if (bounces > 0) highestAfterBounce = std::max(highestAfterBounce, p.y);
    });
    const Tally& t = Of(groundShape, ShapeOf(ball));
    EXPECT_GE(bounces, 2);
    EXPECT_EQ(t.enter, bounces);
    // The run may end before the ball has left the ground after its latest bounce, so one Exit may
    // be outstanding.
    EXPECT_GE(t.exit, bounces - 1);
    // At rest the centre would be at 0.65; this lets the ball sink at most 0.2 into the slab on
    // landing.
    EXPECT_GT(lowest, kSlabHalf + 0.3f);
    // 6 units/s up against 9.81 lifts the centre about 1.8 above the surface.
    EXPECT_GT(highestAfterBounce, kSlabHalf + 0.5f + 1.5f);
}

TEST_F(PhysicsWorldTest, TriggerReportsWithoutResponse) {
    BodyDef zoneDef;
    // The ground ends at x = 5, so here and at x = -20 both balls fall with nothing solid below
    // them.
    zoneDef.position = {10, 0, 0};
    BodyId zone = world.CreateBody(zoneDef);
    ShapeDef zoneShape = Box({2, 0.5f, 2});
    zoneShape.isTrigger = true;
    ShapeId zoneId = world.AddShape(zone, zoneShape);
    BodyId through = Dynamic({10, 3, 0}, Sphere(0.5f));
    BodyId free = Dynamic({-20, 3, 0}, Sphere(0.5f));
    bool pointsSeen = false;
    onEvent = [&](const ContactEvent& e) {
        if (e.isTrigger && !e.points.empty()) pointsSeen = true;
    };
    // The zone spans y from -0.5 to 0.5, so the ball touches it while its centre is between 1 and
    // -1. Falling from 3 it gets there after about 32 steps and is out after about 45, so 60 steps
    // cover both Enter and Exit.
    Run(60, [&] {
        // The trigger must not slow the ball: it falls exactly like the free one.
        EXPECT_FLOAT_EQ(world.GetPosition(through).y, world.GetPosition(free).y);
    });
    const Tally& t = Of(zoneId, ShapeOf(through));
    EXPECT_EQ(t.enter, 1);
    EXPECT_EQ(t.exit, 1);
    EXPECT_GT(t.stay, 0);
    EXPECT_FALSE(pointsSeen);
}

TEST_F(PhysicsWorldTest, KinematicBodyMeetsTriggersButNotStaticSolids) {
    BodyDef zoneDef;
    zoneDef.position = {0, 3, 0};
    BodyId zone = world.CreateBody(zoneDef);
    ShapeDef zoneShape = Box({1, 1, 1});
    zoneShape.isTrigger = true;
    ShapeId zoneId = world.AddShape(zone, zoneShape);

    BodyDef moverDef;
    moverDef.type = BodyType::Kinematic;
    moverDef.position = {-4, 3, 0};
    BodyId mover = world.CreateBody(moverDef);
    ShapeId moverShape = world.AddShape(mover, Box({0.5f, 0.5f, 0.5f}));
    // A kinematic body ignores velocity; it only moves where it is sent.
    world.SetVelocity(mover, {0, 100, 0});
    float x = -4;
    // The zone reaches from x = -1 to 1 and the mover is 0.5 to each side, so they overlap while x
    // is between -1.5 and 1.5. At 0.1 per step from -4 that is roughly steps 25 to 55, inside the
    // 100 steps run.
    Run(100, [&] {
        x += 0.1f;
        world.MoveBodyPosition(mover, {x, 3 - 0.03f * (x + 4), 0});
    });
    EXPECT_NEAR(world.GetPosition(mover).x, x, 1e-4f);
    // The velocity comes from the moves, not from SetVelocity: 0.1 units in a step of 0.02 s is 5
    // units/s.
    EXPECT_NEAR(world.GetVelocity(mover).x, 0.1f / kStep, 0.01f);
    EXPECT_EQ(Of(zoneId, moverShape).enter, 1);
    EXPECT_EQ(Of(zoneId, moverShape).exit, 1);
    // It slid down into the ground near the end, yet two bodies without dynamics never meet.
    EXPECT_EQ(tallies.count({groundShape.Key(), moverShape.Key()}), 0u);
}

TEST_F(PhysicsWorldTest, KinematicMovePushesDynamicBodies) {
    BodyId box = Dynamic({0, kSlabHalf + 0.5f, 0}, Box({0.5f, 0.5f, 0.5f}));
    BodyDef pusherDef;
    pusherDef.type = BodyType::Kinematic;
    pusherDef.position = {-3, kSlabHalf + 0.5f, 0};
    BodyId pusher = world.CreateBody(pusherDef);
    // Slightly lower than the box it pushes: its underside is at 0.2, which keeps it 0.05 above
    // the ground.
    world.AddShape(pusher, Box({0.5f, 0.45f, 0.5f}));
    float x = -3;
    Run(100, [&] {
        x += 0.04f;
        world.MoveBodyPosition(pusher, {x, kSlabHalf + 0.5f, 0});
    });
    // The pusher's front is at x + 0.5 and the box reaches 0.5 back from its centre, so a pushed
    // box is at x + 1 or further. The 0.9 tolerates 0.1 of overlap. Contact starts near x = -1,
    // halfway through the run.
    EXPECT_GT(world.GetPosition(box).x, x + 0.9f);
}

// A body that has fallen keeps the pose it reached when it turns kinematic, moves where it is
// sent, and falls on from there once it is dynamic again.
TEST_F(PhysicsWorldTest, BodyTypeChangesKeepThePoseReached) {
    world.SetShapeEnabled(groundShape, false);
    BodyId ball = Dynamic({0, 10, 0}, Sphere(0.5f));
    // Half a second of falling, about 1.2 units, so the ball also has close to 4.9 units/s when it
    // is switched over.
    Run(25);
    const glm::vec3 fallen = world.GetPosition(ball);
    ASSERT_LT(fallen.y, 9.0f);
    world.SetBodyType(ball, BodyType::Kinematic);
    Run(5);
    EXPECT_EQ(world.GetPosition(ball), fallen);
    // Two units in one step amounts to 100 units/s. The checks after the switch back to dynamic
    // make sure this speed is not kept, as it would take x on to about 4.
    world.MoveBodyPosition(ball, fallen + glm::vec3(2, 0, 0));
    Run(1);
    EXPECT_NEAR(world.GetPosition(ball).x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.GetPosition(ball).y, fallen.y, 1e-5f);
    world.SetBodyType(ball, BodyType::Dynamic);
    Run(1);
    EXPECT_NEAR(world.GetPosition(ball).x, 2.0f, 1e-5f);
    EXPECT_LT(world.GetPosition(ball).y, fallen.y);
    // From rest, one step of gravity drops the ball by about 0.004. With the speed of its earlier
    // fall it would drop about 0.102, just past this limit.
    EXPECT_GT(world.GetPosition(ball).y, fallen.y - 0.1f) << "it starts from rest where it was";
}

// One way of building the ring. The same test runs with box and with mesh segments, since both
// must carry a ball.
struct RingCase {
    const char* name;
    bool meshSegments;
};

class SpinningRingTest : public PhysicsWorldTest, public ::testing::WithParamInterface<RingCase> {};

// A ring of six segments with no body of its own, turned by its transform every step, as the
// tower's rings are; a falling ball lands on the segment beneath it.
TEST_P(SpinningRingTest, FallingBallLandsOnTheSegmentBeneathIt) {
    world.SetShapeEnabled(groundShape, false);
    BodyDef ringDef;
    ringDef.position = {0, 5, 0};
    BodyId ring = world.CreateBody(ringDef);
    std::vector<ShapeId> segments;
    const glm::vec3 half{0.9f, kSlabHalf, 1.05f};
    for (int k = 0; k < 6; ++k) {
        float angle = glm::radians(60.0f * k);
        ShapeDef seg;
        if (GetParam().meshSegments) {
            seg.geometry = BoxMesh(half);
        } else {
            seg.geometry = BoxGeometry{half};
        }
        // Turning by -angle about y puts segment k at (2 cos 60k, 0, 2 sin 60k), so segment 1
        // starts at (1, 0, 1.73). A ring turn of +60 degrees then brings it to (2, 0, 0), under
        // the ball.
        seg.rotation = glm::angleAxis(-angle, glm::vec3(0, 1, 0));
        seg.position = seg.rotation * glm::vec3(2, 0, 0);
        segments.push_back(world.AddShape(ring, seg));
    }
    // The ball lands after about 35 steps; by then the ring has turned by about one segment, so
    // the ball meets the middle of segment 1.
    const float spin = glm::radians(85.0f);  // per second
    BodyId ball = Dynamic({2, 8, 0}, Sphere(0.5f));

    float angle = 0;
    int hitSegment = -1, stepsSinceHit = 0;
    float angleAtHit = 0;
    onEvent = [&](const ContactEvent& e) {
        // Keeps the first landing. The ball may touch a neighbouring segment later while it rides
        // along.
        if (e.phase != ContactPhase::Enter || hitSegment >= 0) return;
        for (int k = 0; k < 6; ++k) {
            if (e.a == segments[k] || e.b == segments[k]) hitSegment = k;
        }
        angleAtHit = angle;
    };
    // Steps one at a time so that the loop can stop soon after the landing: 15 steps, counting the
    // one of the hit, are enough to see the ball held and carried.
    for (int i = 0; i < 100 && stepsSinceHit < 15; ++i) {
        Run(1, [&] {
            // Advanced before the step, so angleAtHit is the rotation that was in force when the
            // contact arose. Each step adds 85 * 0.02 = 1.7 degrees.
            angle += spin * kStep;
            world.MoveBodyRotation(ring, glm::angleAxis(angle, glm::vec3(0, 1, 0)));
        });
        if (hitSegment >= 0) ++stepsSinceHit;
    }
    ASSERT_GE(hitSegment, 0);
    // Segment k sits at angle (turned - 60k) about y; the ball, at angle 0, meets the one whose
    // middle is nearest.
    EXPECT_EQ(hitSegment, int(std::lround(glm::degrees(angleAtHit) / 60.0f)) % 6);
    // Landing after 35 steps means a turn of 59.5 degrees, and 59.5 / 60 rounds to 1. The
    // remainder by 6 above wraps a nearly full turn back to segment 0.
    EXPECT_EQ(hitSegment, 1);
    glm::vec3 p = world.GetPosition(ball);
    EXPECT_GT(p.y, 5 + kSlabHalf + 0.3f) << "fell through the ring";
    // The ring carries the ball round with it: a positive turn about y takes x towards -z.
    EXPECT_LT(p.z, -0.1f);
}

INSTANTIATE_TEST_SUITE_P(Segments, SpinningRingTest,
                         ::testing::Values(RingCase{"boxes", false}, RingCase{"meshes", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, ConstraintsFreezeTheNamedAxesAndKeepTheOthers) {
    using C = BodyConstraints;
    const C cases[] = {C::None, C::FreezePositionX, C::FreezePositionY | C::FreezeRotationZ,
                       C::FreezePositionZ | C::FreezeRotation, C::FreezeAll};
    world.SetGravity({0, -9.81f, 0});
    for (C c : cases) {
        SCOPED_TRACE(uint32_t(c));
        BodyId body = Dynamic({0, 10, 0}, Box({0.5f, 0.5f, 0.5f}), {4, 4, 4});
        world.SetAngularVelocity(body, {2, 2, 2});
        world.SetConstraints(body, c);  // freezing drops the motion along the frozen axes
        EXPECT_EQ(world.GetConstraints(body), c);
        const glm::vec3 start = world.GetPosition(body);
        // Pushes along all three axes before each step, so a frozen axis has to resist new
        // velocity every time and not just lose what it had at the start.
        Run(10, [&] { world.SetVelocity(body, world.GetVelocity(body) + glm::vec3(1, 1, 1)); });
        const glm::vec3 moved = world.GetPosition(body) - start;
        const glm::vec3 spin = world.GetAngularVelocity(body);
        for (int axis = 0; axis < 3; ++axis) {
            // Derives the flag for each axis by shifting, which needs the X, Y and Z flags on
            // consecutive bits in that order: axis 2 turns FreezePositionX into FreezePositionZ.
            // The rotation flags follow the same rule.
            const bool posFrozen = HasAll(c, C(uint32_t(C::FreezePositionX) << axis));
            const bool rotFrozen = HasAll(c, C(uint32_t(C::FreezeRotationX) << axis));
            if (posFrozen) {
                EXPECT_FLOAT_EQ(moved[axis], 0.0f) << "axis " << axis;
            } else {
                EXPECT_GT(std::abs(moved[axis]), 0.1f) << "axis " << axis;
            }
            if (rotFrozen) {
                EXPECT_FLOAT_EQ(spin[axis], 0.0f) << "axis " << axis;
            } else {
                EXPECT_GT(std::abs(spin[axis]), 1.0f) << "axis " << axis;
            }
        }
        // A direct move still sets a frozen x.
        const glm::vec3 p = world.GetPosition(body);
        // A moved dynamic body is put at the target and then still travels by its velocity during
        // the step. With x free that is about 4 + 10 = 14 units/s, adding 0.28 to the jump of 2.
        const float vx = world.GetVelocity(body).x;
        world.MoveBodyPosition(body, {p.x + 2, p.y, p.z});
        world.Step(kStep);
        EXPECT_NEAR(world.GetPosition(body).x, p.x + 2 + vx * kStep, 1e-3f);
        world.DestroyBody(body);
    }
}

TEST_F(PhysicsWorldTest, DisabledShapeGetsNoContacts) {
    struct Case {
        const char* name;
        int stepsBeforeDisabling;  // 0: disabled from the start; later: while resting
        bool disableGround;
    };
    const Case cases[] = {{"ball off from the start", 0, false},
                          {"ground off from the start", 0, true},
                          {"ball off while resting", 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tallies.clear();
        BodyId ball = Dynamic({0, 1, 0}, Sphere(0.5f));
        ShapeId target = c.disableGround ? groundShape : ShapeOf(ball);
        Run(c.stepsBeforeDisabling);
        // A copy, not a reference, because the same map entry goes on counting in the runs below.
        const Tally before = Of(groundShape, ShapeOf(ball));
        world.SetShapeEnabled(target, false);
        // The ray passes down through ball and ground, so it may still hit whichever of the two is
        // switched on; it just must not report the target.
        auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 10);
        EXPECT_TRUE(!hit || hit->shape != target) << "queries skip a switched-off shape";
        Run(60);
        const Tally& after = Of(groundShape, ShapeOf(ball));
        EXPECT_EQ(after.enter, before.enter);
        EXPECT_EQ(after.stay, before.stay);
        EXPECT_EQ(after.exit, 0) << "a switched-off shape ends its pairs silently";
        EXPECT_LT(world.GetPosition(ball).y, -1.0f) << "nothing held the ball";
        // On again, it takes part once more.
        world.SetShapeEnabled(target, true);
        // Puts the fallen ball back above the slab; without the velocity reset below it would
        // arrive at the speed of its fall. The new landing adds one Enter: 0 becomes 1 in the
        // first two cases, 1 becomes 2 for the ball that had been resting.
        world.SetPose(ball, {0, 1, 0}, glm::quat(1, 0, 0, 0));
        world.SetVelocity(ball, {0, 0, 0});
        Run(40);
        EXPECT_EQ(Of(groundShape, ShapeOf(ball)).enter, before.enter + 1);
        world.DestroyBody(ball);
    }
}

// A handler removes or disables shapes while Run is still reading that step's events. No case may
// crash, raise an Exit or disturb the ball that was left alone.
TEST_F(PhysicsWorldTest, ShapesDestroyedWhileReadingEventsGoQuietly) {
    enum class What { RemoveShape, DestroyBody, RemoveGround, DisableOther };
    const What cases[] = {What::RemoveShape, What::DestroyBody, What::RemoveGround,
                          What::DisableOther};
    for (What what : cases) {
        SCOPED_TRACE(int(what));
        tallies.clear();
        // The RemoveGround case takes the slab away for good, so the next case needs a new one
        // under a new id.
        if (!world.IsValid(groundShape)) {
            groundShape = world.AddShape(ground, Box({5, kSlabHalf, 5}));
        }
        // Two balls land in the same step; the handler of the first enter acts.
        const BodyId balls[] = {Dynamic({-1, 1, 0}, Sphere(0.5f)),
                                Dynamic({1, 1, 0}, Sphere(0.5f))};
        const ShapeId shapes[] = {ShapeOf(balls[0]), ShapeOf(balls[1])};
        int acted = -1, staleSeen = 0;
        onEvent = [&](const ContactEvent& e) {
            // Events already listed keep their ids after a shape is gone, so a handler has to
            // check both before using them.
            if (!world.IsValid(e.a) || !world.IsValid(e.b)) {
                ++staleSeen;
                return;
            }
            if (e.phase != ContactPhase::Enter || acted >= 0) return;
            // The balls are two units apart with radius 0.5, so they do not touch each other; each
            // Enter pairs the ground with one ball, and this finds which.
            acted = (e.a == shapes[0] || e.b == shapes[0]) ? 0 : 1;
            if (what == What::RemoveShape) world.RemoveShape(shapes[acted]);
            if (what == What::DestroyBody) world.DestroyBody(balls[acted]);
            if (what == What::RemoveGround) world.RemoveShape(groundShape);
            if (what == What::DisableOther) world.SetShapeEnabled(shapes[1 - acted], false);
        };
        Run(60);
        // The handler holds references to locals of this pass of the loop and must not outlast
        // them.
        onEvent = {};
        ASSERT_GE(acted, 0);
        const int other = 1 - acted;
        for (const auto& [key, t] : tallies) EXPECT_EQ(t.exit, 0);
        switch (what) {
            case What::RemoveShape:
            case What::DestroyBody:
                EXPECT_FALSE(world.IsValid(shapes[acted]));
                EXPECT_EQ(Of(groundShape, shapes[other]).enter, 1);
                // The balls land at about step 13 of 60, so a ball left in peace has some 46 steps
                // to collect Stay events.
                EXPECT_GT(Of(groundShape, shapes[other]).stay, 30);
                break;
            case What::RemoveGround:
                EXPECT_EQ(staleSeen, 1);  // the other ball's enter of that step names the ground
                break;
            case What::DisableOther:
                // Its enter was already in that step's list; nothing follows it.
                EXPECT_EQ(Of(groundShape, shapes[other]).stay, 0);
                EXPECT_LT(world.GetPosition(balls[other]).y, -1.0f);
                EXPECT_GT(Of(groundShape, shapes[acted]).stay, 30);
                break;
        }
        for (BodyId b : balls) {
            // In the DestroyBody case one of the two is gone already.
            if (world.IsValid(b)) world.DestroyBody(b);
        }
    }
}

// Three unit boxes along +x at 2, 4 and 6; the middle one on layer 3, the last a mesh.
class RaycastTest : public PhysicsWorldTest {
protected:
    // Indexed like the expected lists below. The face of box i that looks back towards the origin
    // is at x = 1.5 + 2i.
    ShapeId boxes[3];

    void SetUp() override {
        // The base set-up comes first as it creates the ground. The boxes sit at y = 3, so rays at
        // that height pass clear above the slab.
        PhysicsWorldTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            BodyDef def;
            def.position = {2.0f + 2.0f * i, 3, 0};
            BodyId body = world.CreateBody(def);
            ShapeDef shape = Box({0.5f, 0.5f, 0.5f});
            if (i == 1) shape.layer = 3;
            if (i == 2) shape.geometry = BoxMesh({0.5f, 0.5f, 0.5f});
            boxes[i] = world.AddShape(body, shape);
        }
    }
};

TEST_F(RaycastTest, AllHitsAlongTheRayOnceEachNearestFirst) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        float maxDistance;
        uint32_t mask;
        bool middleIsTrigger;
        QueryTriggers triggers;
        bool globalHitsTriggers;
        std::vector<int> expected;  // box indices, nearest first
    };
    using Q = QueryTriggers;
    // The near faces are at x = 1.5, 3.5 and 5.5, so a length of 4 from the origin reaches two
    // boxes. The mask ~(1u << 3) clears the bit of layer 3 and keeps the rest. A ray starting at x
    // = 2 is inside box 0, which is then not reported.
    const Case cases[] = {
        {"all three", {0, 3, 0}, 100, kAllLayers, false, Q::UseGlobal, true, {0, 1, 2}},
        {"length stops short", {0, 3, 0}, 4.0f, kAllLayers, false, Q::UseGlobal, true, {0, 1}},
        {"mask skips layer 3", {0, 3, 0}, 100, ~(1u << 3), false, Q::UseGlobal, true, {0, 2}},
        {"trigger hit by default", {0, 3, 0}, 100, kAllLayers, true, Q::UseGlobal, true, {0, 1, 2}},
        {"triggers ignored by call", {0, 3, 0}, 100, kAllLayers, true, Q::Ignore, true, {0, 2}},
        {"triggers ignored globally",
         {0, 3, 0},
         100,
         kAllLayers,
         true,
         Q::UseGlobal,
         false,
         {0, 2}},
        {"call overrides global", {0, 3, 0}, 100, kAllLayers, true, Q::Collide, false, {0, 1, 2}},
        {"start inside the first", {2, 3, 0}, 100, kAllLayers, false, Q::UseGlobal, true, {1, 2}},
        {"start beyond them all", {7, 3, 0}, 100, kAllLayers, false, Q::UseGlobal, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written for every case, as they would otherwise carry over from the
        // one before.
        world.SetShapeTrigger(boxes[1], c.middleIsTrigger);
        world.SetQueriesHitTriggers(c.globalHitsTriggers);
        const glm::vec3 dir{1, 0, 0};
        std::vector<ShapeHit> hits =
            world.RaycastAll(c.origin, dir, c.maxDistance, c.mask, c.triggers);
        // Stops here on a wrong count, since the loop indexes expected by the position of each
        // hit.
        ASSERT_EQ(hits.size(), c.expected.size());
        for (size_t i = 0; i < hits.size(); ++i) {
            const int box = c.expected[i];
            EXPECT_EQ(hits[i].shape, boxes[box]);
            EXPECT_NEAR(hits[i].point.x, 1.5f + 2.0f * box, 1e-3f);
            EXPECT_NEAR(hits[i].distance, hits[i].point.x - c.origin.x, 1e-3f);
            EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-3f);
        }
        // The single-hit query must agree with the nearest entry of the full list, and be empty
        // exactly when that list is.
        std::optional<ShapeHit> first =
            world.Raycast(c.origin, dir, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(first.has_value(), !hits.empty());
        if (first) {
            EXPECT_EQ(first->shape, hits.front().shape);
        }
    }
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    const glm::vec3 nan{std::nanf(""), 0, 0};
    // A zero direction, a zero or negative length, and a NaN in either vector each give an empty
    // result and no exception.
    EXPECT_FALSE(world.Raycast({0, 3, 0}, {0, 0, 0}, 100));
    EXPECT_FALSE(world.Raycast({0, 3, 0}, {1, 0, 0}, 0));
    EXPECT_FALSE(world.Raycast({0, 3, 0}, {1, 0, 0}, -5));
    EXPECT_FALSE(world.Raycast(nan, {1, 0, 0}, 100));
    EXPECT_FALSE(world.Raycast({0, 3, 0}, nan, 100));
    // An endless ray is fine: it stops at a long but finite length.
    EXPECT_EQ(world.RaycastAll({0, 3, 0}, {2, 0, 0}, INFINITY).size(), 3u);
}

// A ball of radius 0.5 thrown at a slab never ends up on the far side, however thin the slab:
// the speed above which a ball is swept follows the thinnest solid shape in the world.
TEST_F(PhysicsWorldTest, FastBallsDoNotPassThinSlabs) {
    struct Case {
        const char* name;
        float speed;
        bool slabMoves;
        float slabHalf;
    };
    // At 200 units/s the ball covers 4 units per step, more than ten times the slab's 0.3, so
    // checking overlap at the end of each step could miss it altogether. The last two cases make
    // the slab thin instead of the ball very fast.
    const Case cases[] = {{"20 units/s", 20, false, kSlabHalf},
                          {"60 units/s", 60, false, kSlabHalf},
                          {"200 units/s", 200, false, kSlabHalf},
                          {"20 units/s on a turning slab", 20, true, kSlabHalf},
                          {"30 units/s on a 0.04 slab", 30, false, 0.02f},
                          {"60 units/s on a 0.01 slab", 60, false, 0.005f}};
    world.SetShapeEnabled(groundShape, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tallies.clear();
        BodyId slab = world.CreateBody(BodyDef{});
        ShapeDef slabShape = Box({3, c.slabHalf, 3});
        // Off centre, so the turning slab moves under the ball. It still covers every point within
        // 2 units of the axis, and the ball comes down 1 unit from it.
        slabShape.position = {1, 0, 0};
        world.AddShape(slab, slabShape);
        BodyId ball = Dynamic({1, 6, 0}, Sphere(0.5f), {0, -c.speed, 0});
        float angle = 0, lowest = 100;
        Run(80, [&] {
            if (c.slabMoves) {
                angle += glm::radians(150.0f) * kStep;
                world.MoveBodyRotation(slab, glm::angleAxis(angle, glm::vec3(0, 1, 0)));
            }
            lowest = std::min(lowest, world.GetPosition(ball).y);
        });
        EXPECT_GT(lowest, c.slabHalf) << "the centre crossed the slab's middle";
        // Also covers the state after the last step, which the callback does not see.
        EXPECT_GT(world.GetPosition(ball).y, c.slabHalf + 0.3f);
        EXPECT_EQ(Of(ShapeOf(slab), ShapeOf(ball)).enter, 1);
        world.DestroyBody(ball);
        // The slabs share one place, so one left behind would stop the next ball and still count
        // as a solid shape of its own thickness.
        world.DestroyBody(slab);
    }
}

// A fast ball is swept against the other moving bodies too: thrown at a free ball (many times
// the size of the balls per step), it hits it whichever way it comes and never passes through
// it; a ball thrown beside it leaves it where it is.
TEST_F(PhysicsWorldTest, FastBallsHitTheBallsInTheirPath) {
    struct Case {
        const char* name;
        glm::vec3 direction;
        glm::vec3 offset;  // of the thrown ball's path from the target's centre
        bool hits;
    };
    const Case cases[] = {{"along x", {1, 0, 0}, {0, 0, 0}, true},
                          {"along -y", {0, -1, 0}, {0, 0, 0}, true},
                          {"along z", {0, 0, 1}, {0, 0, 0}, true},
                          {"across all three", {1, -1, 1}, {0, 0, 0}, true},
                          {"beside it in z", {1, 0, 0}, {0, 0, 1.2f}, false},
                          {"beside it in y", {1, 0, 0}, {0, 1.2f, 0}, false}};
    world.SetShapeEnabled(groundShape, false);
    // Without gravity a ball that is not hit has no reason to move, which allows the exact
    // comparison of positions below.
    world.SetGravity({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 target{0, 20, 0};
        // Normalised so that the diagonal throw has the same distance and speed as the others.
        const glm::vec3 dir = glm::normalize(c.direction);
        BodyId still = Dynamic(target, Sphere(0.3f));
        // Starts 30 units back and covers 400 * 0.02 = 8 units per step, so it meets the target
        // during the fourth step. The radii add up to 0.6, hence a path 1.2 to the side misses.
        BodyId thrown = Dynamic(target + c.offset - dir * 30.0f, Sphere(0.3f), dir * 400.0f);
        Run(10, [&] {
            if (c.hits) {
                // The target's lead over the thrown ball along the throw. It turns negative once
                // the thrown ball has gone by.
                const float ahead =
                    glm::dot(world.GetPosition(still) - world.GetPosition(thrown), dir);
                EXPECT_GT(ahead, 0.0f) << "the thrown ball passed through";
            }
        });
        if (c.hits) {
            EXPECT_GT(glm::dot(world.GetVelocity(still), dir), 10.0f) << "the hit ball stayed";
        } else {
            EXPECT_EQ(world.GetPosition(still), target);
            EXPECT_GT(glm::dot(world.GetPosition(thrown) - target, dir), 10.0f);
        }
        world.DestroyBody(still);
        world.DestroyBody(thrown);
    }
}

TEST_F(PhysicsWorldTest, GravityReachesEveryBodyThatUsesIt) {
    // A new world starts with the default gravity, before anything sets it.
    EXPECT_EQ(world.GetGravity(), kDefaultGravity);
    BodyId resting = Dynamic({0, 1, 0}, Sphere(0.5f));
    Run(200);  // long enough to fall asleep
    ASSERT_TRUE(world.IsSleeping(resting));
    BodyId floating = Dynamic({10, 5, 0}, Sphere(0.5f));
    world.SetUseGravity(floating, false);
    world.SetGravity({0, 9.81f, 0});
    Run(50);
    // The new gravity points up. One second of it lifts a body by about 4.9 units, so a ball that
    // had stayed asleep at 0.65 would clearly fail.
    EXPECT_GT(world.GetPosition(resting).y, 3.0f) << "the sleeping body felt the new gravity";
    EXPECT_FLOAT_EQ(world.GetPosition(floating).y, 5.0f);
    world.SetUseGravity(floating, true);
    Run(10);
    // Ten steps of upward gravity from rest give roughly 0.2 units, twice what is asked.
    EXPECT_GT(world.GetPosition(floating).y, 5.1f);
}

TEST_F(PhysicsWorldTest, BadInputFailsClearlyAndChangesNothing) {
    struct Case {
        const char* name;
        ShapeGeometry geometry;
        const char* message;
    };
    // Each message is a fragment that the exception text must contain, so an input rejected for a
    // different reason fails the test. Index 3 is one past the last of three points, and two
    // indices do not make a triangle.
    const Case cases[] = {
        {"empty hull", ConvexHullGeometry{}, "no points"},
        {"open triangle list", TriangleMeshGeometry{{{0, 0, 0}, {1, 0, 0}}, {0, 1}},
         "whole triangles"},
        {"index out of range", TriangleMeshGeometry{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}},
         "beyond"},
        {"capsule axis", CapsuleGeometry{0.5f, 2, 3}, "direction"},
        {"infinite box", BoxGeometry{{INFINITY, 1, 1}}, "not finite"},
    };
    BodyId body = Dynamic({0, 3, 0}, Sphere(0.5f));
    const ShapeId sphere = ShapeOf(body);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeDef def;
        def.geometry = c.geometry;
        // Caught by hand because the wording is checked as well as the type. Reaching the line
        // after AddShape means that the input was accepted.
        try {
            world.AddShape(body, def);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_THROW(world.SetShapeGeometry(sphere, c.geometry, glm::vec3(1)),
                     std::invalid_argument);
        // Neither the failed add nor the failed replacement may leave a shape behind or lose the
        // sphere.
        EXPECT_EQ(world.ShapesOf(body).size(), 1u);
    }
    world.Step(kStep);  // the sphere is still whole and simulated
    EXPECT_LT(world.GetPosition(body).y, 3.0f);

    // Destroying the body ends its shapes too, so both the body's id and the sphere's id must be
    // refused from here on.
    world.DestroyBody(body);
    EXPECT_THROW(world.GetPosition(body), std::invalid_argument);
    EXPECT_THROW(world.SetShapeEnabled(sphere, false), std::invalid_argument);
    EXPECT_THROW(world.AddShape(BodyId{}, ShapeDef{}), std::invalid_argument);
    // A step of zero length is refused, not treated as a step in which nothing happens.
    EXPECT_THROW(world.Step(0), std::invalid_argument);
}

}  // namespace
}  // namespace rf
