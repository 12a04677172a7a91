// Moving items, activators, recyclers, detaching, gravity and the drawn flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/AutoRecycleBehindGameObject.h"
#include "game/level/AutoRecycleOnCollision.h"
#include "game/level/ColliderActivator.h"
#include "game/level/GravitySetter.h"
#include "game/level/MovingGameItem.h"
#include "game/level/ObjectRendering.h"
#include "game/level/PoleEnd.h"
#include "game/level/QueueActivator.h"
#include "game/level/RandomActive.h"
#include "game/level/SetParentNull.h"

namespace ringfall {

/// Records the objects that received "Wake", with whether a watched object was active then.
class WakeProbe final : public rf::Component {
public:
    // One list for all probes in the process, so a test that reads it clears it first. Being local
    // to the function, it is created on first use.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // The "+" marks a watched object that was already active, which lets a test prove the order in
    // which two objects were switched on.
    void Wake() {
        const bool watchedActive = watched && watched->ActiveInHierarchy();
        Log().push_back(Name() + (watchedActive ? "+" : ""));
    }
    // Notes the parent at the moment of creation, so later detaching does not change the entry.
    void Awake() override { Log().push_back("awake:" + Name() + ":" + ParentName()); }
    std::string ParentName() const {
        const rf::GameObject* p = GetGameObject().Parent();
        return p ? p->Name() : "-";
    }
    rf::Ref<rf::GameObject> watched;
};

RF_COMPONENT(WakeProbe) {
    // Makes the method reachable by name, as the activators send "Wake" as a text.
    t.Method("Wake", &WakeProbe::Wake);
}

namespace {

using leveltest::MakeObject;
using leveltest::Near;

// One run of a moving item. The numbers in mode are cast to UpdateMode, which also allows a value
// that names no phase.
struct MoveCase {
    const char* name;
    glm::vec3 speed;
    float start, stop;
    int mode;
    double seconds;   // run time
    glm::vec3 moved;  // expected displacement
    float tolerance;  // one step either way at the start and stop times
    bool enabledAfter;
};

class MovingItem : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovingItem, MovesBetweenItsTimes) {
    const MoveCase& c = GetParam();
    rf::EngineConfig config = rf::test::TestEngine::DefaultConfig();
    // With frame and physics step equal, the distances come out alike in whichever phase the item
    // moves.
    config.fixedFrameTime = 0.02;  // one physics step per frame
    rf::test::TestEngine t(config);
    rf::GameObject& o = MakeObject("Item", {1, 2, 3});
    auto& m = o.AddComponent<MovingGameItem>();
    m.speed = c.speed;
    m.startMovingTime = c.start;
    m.stopMovingTime = c.stop;
    m.updateType = UpdateMode(c.mode);
    t.RunFor(c.seconds);
    // Compares the displacement, not the place, because the item starts at (1, 2, 3). The extra
    // 1e-4 allows for rounding summed over the steps.
    EXPECT_TRUE(
        Near(o.GetTransform().Position() - glm::vec3(1, 2, 3), c.moved, c.tolerance + 1e-4f));
    // The item switches itself off when its stop time is reached, so the flag tells a stopped item
    // from one that merely stands still.
    EXPECT_EQ(m.Enabled(), c.enabledAfter);
}

// BetweenStartAndStop runs 4 s but moves from second 1 to second 3, so speed 1 gives 2 units. A
// stop of 0 or below means no stop: AfterFramePhase moves 2 * 0.5 = 1 with stop 0 and stays
// enabled. A stop that is not after the start switches the item off without any movement, and mode
// 5 never moves it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingItem,
    ::testing::Values(
        MoveCase{"Defaults", {0, 0, 0}, 0, 0, 0, 1.0, {0, 0, 0}, 0, true},
        MoveCase{"FramePhaseOneFrame", {0, 0, 2}, 0, 0, 1, 0.02, {0, 0, 0.04f}, 0, true},
        MoveCase{"AfterFramePhase", {0, 0, 2}, 0, 0, 2, 0.5, {0, 0, 1}, 0, true},
        MoveCase{"BetweenStartAndStop", {1, 0, 0}, 1, 3, 0, 4.0, {2, 0, 0}, 0.02f, false},
        MoveCase{"BeforeTheStart", {1, 0, 0}, 1, 3, 0, 0.9, {0, 0, 0}, 0, true},
        MoveCase{"StopNotAfterStart", {1, 0, 0}, 2, 1, 0, 3.0, {0, 0, 0}, 0, false},
        MoveCase{"NegativeStopNeverStops", {0, 1, 0}, 0, -1, 0, 2.0, {0, 2, 0}, 0, true},
        MoveCase{"UnknownPhase", {1, 1, 1}, 0, 0, 5, 1.0, {0, 0, 0}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovingItemWorld, WorldAxesUnderATurnedParentAndNoMoveWhenEnabledAfterTheStop) {
    rf::EngineConfig config = rf::test::TestEngine::DefaultConfig();
    config.fixedFrameTime = 0.02;
    rf::test::TestEngine t(config);
    rf::GameObject& parent = MakeObject("Parent");
    // Turns the parent so that its z axis points along world x. Movement in local axes would show
    // up in x, and the check below expects it in z.
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    rf::GameObject& o = MakeObject("Item");
    o.GetTransform().SetParent(&parent.GetTransform());
    auto& m = o.AddComponent<MovingGameItem>();
    m.speed = {0, 0, 1};
    m.stopMovingTime = 0.5f;
    t.RunFor(1.0);
    const glm::vec3 stopped = o.GetTransform().Position();
    // Stopping at 0.5 s gives about 24 steps of 0.02, or 0.48; the tolerance covers one step
    // either way.
    EXPECT_TRUE(Near(stopped, {0, 0, 0.48f}, 0.021f));
    EXPECT_FALSE(m.Enabled());
    const float elapsed = m.ElapsedTime();
    // Enabling does not restart the item's clock. The step adds to the elapsed time, finds it past
    // the stop, and switches the item off again before it can move.
    m.SetEnabled(true);  // one more step finds the stop time passed
    t.Step();
    EXPECT_FALSE(m.Enabled());
    EXPECT_TRUE(Near(o.GetTransform().Position(), stopped));
    EXPECT_GT(m.ElapsedTime(), elapsed);
}

/// An inactive object that records "Wake" and watches another.
rf::GameObject& Sleeper(const std::string& name, rf::GameObject* watched = nullptr) {
    rf::GameObject& o = MakeObject(name);
    // Switched off before the probe is added, so the probe's Awake waits until something activates
    // the object.
    o.SetActive(false);
    o.AddComponent<WakeProbe>().watched = rf::Ref<rf::GameObject>(watched);
    return o;
}

TEST(ColliderActivatorZone, ATaggedBodyEnteringSwitchesTheListOnThenTheZoneGoes) {
    rf::test::TestEngine t;
    WakeProbe::Log().clear();
    // Made before A, because A's probe has to watch it.
    rf::GameObject& b = Sleeper("B");
    rf::GameObject& a = Sleeper("A", &b);
    rf::GameObject& parent = MakeObject("Course", {5, 0, 0});
    rf::GameObject& zone = MakeObject("Zone");
    // Inactive while it is put together, so that the detaching on creation happens after the
    // parent is set.
    zone.SetActive(false);
    // With false the local position is kept, so the zone lands on the parent's place at (5, 0, 0),
    // where it must still be after it leaves the parent.
    zone.GetTransform().SetParent(&parent.GetTransform(), false);
    zone.AddComponent<rf::BoxCollider>().isTrigger = true;
    auto& activator = zone.AddComponent<ColliderActivator>();
    // The empty entry in the middle must be skipped and not end the list, or B would stay off.
    activator.activateObjects = {rf::Ref<rf::GameObject>(&a), rf::Ref<rf::GameObject>(),
                                 rf::Ref<rf::GameObject>(&b)};
    activator.onTriggerTag = "Player";
    activator.activateObjectMessage = "Wake";
    zone.SetActive(true);
    EXPECT_EQ(zone.Parent(), nullptr);  // moved to the top level on creation
    EXPECT_TRUE(Near(zone.GetTransform().Position(), {5, 0, 0}));
    rf::Ref<rf::GameObject> zoneRef(&zone);

    // Starts above the zone and falls into it, so the trigger is fired by the physics and not by a
    // direct call.
    rf::GameObject& ball = MakeObject("Ball", {5, 3, 0});
    ball.SetTag("Player");
    ball.AddComponent<rf::SphereCollider>().radius = 0.25f;
    ball.AddComponent<rf::Rigidbody>();
    // The zone destroys itself once it has fired, so its end marks the end of the work. The limit
    // stops the run if the ball never hits.
    ASSERT_TRUE(t.RunUntil([&] { return !zoneRef; }, 120));
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // A got the message before B was switched on.
    EXPECT_EQ(WakeProbe::Log(), (std::vector<std::string>{"awake:A:-", "A", "awake:B:-", "B"}));
}

TEST(ColliderActivatorZone, StayingZoneFiresOnEveryMatchingEntryOnly) {
    rf::test::TestEngine t;
    WakeProbe::Log().clear();
    rf::GameObject& a = Sleeper("A");
    rf::GameObject& zone = MakeObject("Zone");
    auto& activator = zone.AddComponent<ColliderActivator>();
    activator.activateObjects = {rf::Ref<rf::GameObject>(&a)};
    activator.onTriggerTag = "Player";
    activator.activateObjectMessage = "Wake";
    activator.destroyOnFinished = false;
    rf::GameObject& player = MakeObject("Player");
    player.SetTag("Player");
    auto& playerCollider = player.AddComponent<rf::SphereCollider>();
    auto& otherCollider = MakeObject("Other").AddComponent<rf::SphereCollider>();

    // This collider's object does not carry the tag, so nothing is switched on.
    activator.OnTriggerEnter(otherCollider);
    EXPECT_FALSE(a.ActiveSelf());
    activator.OnTriggerEnter(playerCollider);
    // Switched off by hand, so that the second entry has something to do again.
    a.SetActive(false);
    activator.OnTriggerEnter(playerCollider);
    // Gives a queued destruction time to take effect, so finding the zone afterwards means it was
    // not destroyed.
    t.Step();
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(rf::GameObject::Find("Zone"));
    // Counts the messages alone; the creation entry has the longer text "awake:A:-".
    EXPECT_EQ(std::count(WakeProbe::Log().begin(), WakeProbe::Log().end(), "A"), 2);

    // With nothing listed the zone still goes once it fires.
    rf::GameObject& empty = MakeObject("Empty");
    empty.AddComponent<ColliderActivator>().onTriggerTag = "Player";
    empty.GetComponent<ColliderActivator>()->OnTriggerEnter(playerCollider);
    t.Step();
    EXPECT_FALSE(rf::GameObject::Find("Empty"));
}

TEST(QueueActivatorGroups, OneGroupPerCallAndAMissingGroupIsAUsedStep) {
    rf::test::TestEngine t;
    WakeProbe::Log().clear();
    std::vector<rf::GameObject*> objects;
    for (const char* name : {"G1a", "G1b", "G2", "G3"}) objects.push_back(&Sleeper(name));
    auto& q = MakeObject("Queue").AddComponent<QueueActivator>();
    // Wraps raw pointers in a group; a nullptr becomes an empty reference, which the activator has
    // to pass over.
    auto group = [](std::vector<rf::GameObject*> list) {
        QueueActivator::GameObjectArr g;
        for (auto* o : list) g.objects.emplace_back(o);
        return g;
    };
    // Four steps, of which the second is a missing group and not an empty one.
    q.activateObjectsQueue = {group({objects[0], nullptr, objects[1]}), std::nullopt,
                              group({objects[2]}), group({objects[3]})};
    q.activateObjectMessage = "Wake";
    // The expected active flags after each call. The first two rows are equal because the missing
    // group uses up its call without changing anything.
    const std::vector<std::vector<bool>> expected{{true, true, false, false},
                                                  {true, true, false, false},  // the missing one
                                                  {true, true, true, false},
                                                  {true, true, true, true}};
    for (const auto& state : expected) {
        // True means that a step was used, not that something was switched on.
        EXPECT_TRUE(q.ActivateNext());
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->ActiveSelf(), state[i]) << i;
    }
    EXPECT_FALSE(q.ActivateNext());
    EXPECT_FALSE(q.ActivateNext());
    // The index stops at the queue's length however often an exhausted queue is asked.
    EXPECT_EQ(q.NextGroupIndex(), 4);
    // G2 was woken once, so later calls do not go back over earlier groups.
    EXPECT_EQ(std::count(WakeProbe::Log().begin(), WakeProbe::Log().end(), "G2"), 1);
    EXPECT_FALSE(MakeObject("None").AddComponent<QueueActivator>().ActivateNext());
}

TEST(QueueActivatorGroups, ReadFromASceneFileWithAMissingGroup) {
    rf::test::TestEngine t;
    t.LoadScene(R"({"objects": [
        {"name": "Queue", "components": [{"type": "QueueActivator", "activateObjectsQueue": [
            null, {"objects": ["a"]}, {"objects": []}]}]},
        {"name": "A", "id": "a", "active": false}]})");
    auto* q = rf::GameObject::Find("Queue")->GetComponent<QueueActivator>();
    ASSERT_EQ(q->activateObjectsQueue.size(), 3u);
    EXPECT_TRUE(q->ActivateNext());  // the missing group: a step, nothing switched on
    // Find passes over inactive objects, so finding nothing means that A is still off.
    EXPECT_FALSE(rf::GameObject::Find("A"));
    EXPECT_TRUE(q->ActivateNext());
    EXPECT_TRUE(rf::GameObject::Find("A"));
    EXPECT_TRUE(q->ActivateNext());  // an empty group is a group
    EXPECT_FALSE(q->ActivateNext());
}

// An object stays if its draw from 0 to 99 lies below 100 times the probability. For 0.011 that
// limit is 1.1, so draws 0 and 1 stay; for 0.001 it is 0.1, so draw 0 still does.
TEST(RandomActiveDraws, KeptForTheDrawsBelowTheProbability) {
    rf::test::TestEngine t;
    struct Case {
        float p;
        int keptDraws;  // draws 0..keptDraws-1 of 0..99 keep the object
    };
    for (const Case c :
         {Case{0, 0}, Case{1, 100}, Case{0.5f, 50}, Case{0.001f, 1}, Case{0.011f, 2}}) {
        int kept = 0;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            // Seeding twice with the same number shows the test the very draw that the component
            // will make on activation.
            rf::Random::Seed(seed);
            const int draw = rf::Random::Range(0, 100);
            rf::Random::Seed(seed);
            rf::GameObject& o = MakeObject("Thin");
            o.SetActive(false);
            o.AddComponent<RandomActive>().randomActive = c.p;
            rf::Ref<rf::GameObject> ref(&o);
            o.SetActive(true);  // decided on creation
            // Lets the destruction of a rejected object take effect before the reference is looked
            // at.
            t.Step();
            EXPECT_EQ(bool(ref), draw < c.keptDraws) << "p " << c.p << " draw " << draw;
            kept += bool(ref);
            // Kept objects are removed, otherwise they would pile up in the scene over the 300
            // seeds.
            if (ref) rf::Destroy(&o);
        }
        // Only the two extremes have a certain total. For the values between, the check per draw
        // above decides.
        if (c.keptDraws == 0) {
            EXPECT_EQ(kept, 0);
        } else if (c.keptDraws == 100) {
            EXPECT_EQ(kept, 300);
        }
    }
}

struct BehindCase {
    const char* name;
    bool x, y, z;
    glm::vec3 distance;
    glm::vec3 own;
    bool withReference;
    bool activeAfter;
};

class RecycleBehind : public ::testing::TestWithParam<BehindCase> {};

// An object is switched off when, on at least one chosen axis, its position is below the
// reference's minus the distance.
TEST_P(RecycleBehind, SwitchedOffOnceBehindOnAChosenAxis) {
    const BehindCase& c = GetParam();
    rf::test::TestEngine t;
    rf::GameObject& reference = MakeObject("Player", {0, 0, 10});
    rf::GameObject& o = MakeObject("Item", c.own);
    auto& r = o.AddComponent<AutoRecycleBehindGameObject>();
    r.x = c.x;
    r.y = c.y;
    r.z = c.z;
    r.behindDistance = c.distance;
    // Left empty in NoReference, where the object must stay on however far back it is.
    if (c.withReference) r.theObject = rf::Ref<rf::Transform>(&reference.GetTransform());
    t.Step();
    EXPECT_EQ(o.ActiveSelf(), c.activeAfter);
}

// The reference is at z = 10. A distance of 5 puts the limit at 5, so 6 stays and 4.9 goes; a
// distance of -2 moves it ahead to 12, so even 11 goes. Exactly level stays on. XBehind shows that
// one axis is enough: z is within its distance, but x = -0.1 is below 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecycleBehind,
    ::testing::Values(
        BehindCase{"DefaultsBehind", false, false, true, {0, 0, 0}, {0, 0, 9.9f}, true, false},
        BehindCase{"DefaultsLevel", false, false, true, {0, 0, 0}, {0, 0, 10}, true, true},
        BehindCase{"XBehind", true, false, true, {0, 0, 5}, {-0.1f, 0, 10}, true, false},
        BehindCase{"ZWithinTheDistance", true, false, true, {0, 0, 5}, {0, 0, 6}, true, true},
        BehindCase{"ZBeyondTheDistance", true, false, true, {0, 0, 5}, {0, 0, 4.9f}, true, false},
        BehindCase{
            "NegativeDistanceAhead", false, false, true, {0, 0, -2}, {0, 0, 11}, true, false},
        BehindCase{"YOnly", false, true, false, {0, 0, 0}, {0, -1, -50}, true, false},
        BehindCase{"NoReference", false, false, true, {0, 0, 0}, {0, 0, -50}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecycleOnCollision, TaggedContactsSwitchTheObjectOff) {
    rf::test::TestEngine t;
    rf::GameObject& spike = MakeObject("Spike");
    spike.SetTag("Finish");
    rf::GameObject& wall = MakeObject("Wall");
    // Built by hand with just the object that was hit, which is enough for the tag check and needs
    // no simulation.
    rf::Collision withSpike;
    withSpike.gameObject = &spike;
    rf::Collision withWall;
    withWall.gameObject = &wall;

    rf::GameObject& untagged = MakeObject("NoTags");
    // An empty tag list matches nothing, so the object stays on even after a hit by a tagged one.
    untagged.AddComponent<AutoRecycleOnCollision>().OnCollisionEnter(withSpike);
    EXPECT_TRUE(untagged.ActiveSelf());

    rf::GameObject& o = MakeObject("Item");
    auto& r = o.AddComponent<AutoRecycleOnCollision>();
    // The match is the second entry, so the whole list has to be searched.
    r.collisonTags = {"Player", "Finish"};
    r.OnCollisionEnter(withWall);
    EXPECT_TRUE(o.ActiveSelf());
    r.OnCollisionEnter(withSpike);
    EXPECT_FALSE(o.ActiveSelf());

    // A real contact: a tagged ball dropped on it.
    rf::GameObject& pad = MakeObject("Pad");
    pad.AddComponent<rf::BoxCollider>().size = {4, 0.5f, 4};
    pad.AddComponent<AutoRecycleOnCollision>().collisonTags = {"Player"};
    rf::GameObject& ball = MakeObject("Ball", {0, 2, 0});
    ball.SetTag("Player");
    ball.AddComponent<rf::SphereCollider>();
    ball.AddComponent<rf::Rigidbody>();
    // The pad is switched off and not destroyed, so it can still be asked after the contact.
    EXPECT_TRUE(t.RunUntil([&] { return !pad.ActiveSelf(); }, 120));
}

TEST(DetachToTop, OnCreationOrAfterEveryCreationCall) {
    rf::test::TestEngine t;
    WakeProbe::Log().clear();
    t.LoadScene(R"({"objects": [
        {"name": "Course", "position": [0, 10, 0], "children": [
            {"name": "Early", "position": [1, 0, 0], "components": [{"type": "SetParentNull"}]},
            {"name": "Late", "components": [{"type": "SetParentNull", "runOnStart": true},
                                            {"type": "WakeProbe"}]},
            {"name": "Sibling", "components": [{"type": "WakeProbe"}]}]}]})");
    rf::GameObject* early = rf::GameObject::Find("Early");
    rf::GameObject* late = rf::GameObject::Find("Late");
    ASSERT_TRUE(early);
    ASSERT_TRUE(late);
    EXPECT_EQ(early->Parent(), nullptr);
    // The world position is kept on detaching: (0, 10, 0) of Course plus the local (1, 0, 0).
    EXPECT_TRUE(Near(early->GetTransform().Position(), {1, 10, 0}));
    // With runOnStart the object waits for its first frame, so it is still under Course after
    // loading.
    EXPECT_NE(late->Parent(), nullptr);
    t.Step();
    EXPECT_EQ(late->Parent(), nullptr);
    // Every object of the scene was created, and the late one under its parent.
    EXPECT_EQ(WakeProbe::Log(),
              (std::vector<std::string>{"awake:Late:Course", "awake:Sibling:Course"}));
}

TEST(PoleEndAtTheFinish, KeepsTheTopAndLeavesAPoleItCannotReach) {
    struct Case {
        const char* name;
        float finishY;
        float bottom;  // of the pole afterwards
    };
    // The pole spans -303.5 .. -3.5 (a built-in cylinder two units tall, scaled by 150).
    const Case cases[] = {
        {"a finish on the pole", -47.f, -47.f},
        {"a finish under the pole's bottom", -400.f, -400.f},
        {"a finish over the pole's top", 10.f, -303.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case, so that only one object named "Pole" exists when the finish looks
        // for it.
        rf::test::TestEngine t;
        rf::GameObject& pole = MakeObject("Pole", {0, -153.5f, 0});
        // The cylinder reaches one unit up and down before scaling, so y scale 150 around -153.5
        // gives a top at -3.5 and a bottom at -303.5.
        pole.GetTransform().SetLocalScale({0.7f, 150, 0.7f});
        MakeObject("Finish", {0, c.finishY, 0}).AddComponent<PoleEnd>();
        t.Step();
        const glm::vec3 at = pole.GetTransform().Position();
        const glm::vec3 scale = pole.GetTransform().LocalScale();
        // The top must not move, so both centre and scale have to change. For a finish at -47 the
        // length is 43.5, which gives a scale of 21.75 and a centre of -25.25. For a finish at 10
        // such a length would be negative, and the pole is left as it was.
        EXPECT_NEAR(at.y + scale.y, -3.5f, 1e-3f);
        EXPECT_NEAR(at.y - scale.y, c.bottom, 1e-3f);
        // The thickness is not touched when the length changes.
        EXPECT_EQ(scale.x, 0.7f);
    }
    rf::test::TestEngine t;
    MakeObject("Finish").AddComponent<PoleEnd>().pole = "NoSuchPole";
    t.Step();
    // A name that matches nothing ends in one warning.
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 1);
}

TEST(GravityOfTheMap, SetOnTheFirstFrameAndKept) {
    rf::test::TestEngine t;
    // Keeps its default gravity, which is zero.
    MakeObject("Zero").AddComponent<GravitySetter>();
    t.Step();
    EXPECT_EQ(rf::Physics::Gravity(), glm::vec3(0));
    rf::GameObject& a = MakeObject("A");
    // A and B have their first frame in the same step; B was created later, so its value is the
    // one left.
    a.AddComponent<GravitySetter>().gravity = {0, -30, 0};
    MakeObject("B").AddComponent<GravitySetter>().gravity = {0, -20, 0};
    t.Step();
    EXPECT_EQ(rf::Physics::Gravity(), glm::vec3(0, -20, 0));  // the later first frame wins
    rf::Destroy(&a);
    // Destroying A does not restore an earlier value, and the setters that remain do not write
    // theirs again.
    t.Step(2);
    EXPECT_EQ(rf::Physics::Gravity(), glm::vec3(0, -20, 0));
}

TEST(DrawnFlag, TrueTheFrameAfterADrawingWhileGameTimeMoves) {
    rf::test::TestEngine t;
    rf::GameObject& cameraObject = MakeObject("Camera", {0, 0, -10});
    cameraObject.SetTag(rf::Camera::kMainCameraTag);
    cameraObject.AddComponent<rf::Camera>();
    // A second camera, so the item is drawn more than once in a frame.
    MakeObject("Camera2", {0, 0, -12}).AddComponent<rf::Camera>();
    rf::GameObject& o = MakeObject("Item");
    o.AddComponent<rf::MeshFilter>().mesh = rf::BuiltinMesh("cube");
    o.AddComponent<rf::MeshRenderer>();
    auto& flag = o.AddComponent<ObjectRendering>();
    t.Step();
    EXPECT_FALSE(flag.IsRendering());  // drawn after the frame's update
    t.Step();
    EXPECT_TRUE(flag.IsRendering());
    o.GetTransform().SetPosition({0, 0, -50});  // behind both cameras
    // Two steps are needed: the first update still sees the drawing of the frame before the move,
    // and the second finds none.
    t.Step(2);
    EXPECT_FALSE(flag.IsRendering());
    o.GetTransform().SetPosition({0, 0, 0});
    // The same delay applies in the other direction: drawn in the first step, seen by the update
    // of the second.
    t.Step(2);
    EXPECT_TRUE(flag.IsRendering());
    rf::Time::SetScale(0);  // drawn, but at a standing game time
    t.Step(2);
    EXPECT_FALSE(flag.IsRendering());
    // The time scale is static, so it is set back for the tests that follow.
    rf::Time::SetScale(1);
}

}  // namespace
}  // namespace ringfall
