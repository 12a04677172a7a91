// Rigid bodies and colliders on game objects, run by the engine's physics steps: contact and
// trigger hooks, spinning static rings, constraints, run-time changes, ray queries, scene files.

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

// Half the thickness of the slabs. A slab centred at height y has its top at y + 0.15, so a ball
// of radius 0.5 on the default ground rests with its centre at 0.65.
constexpr float kSlabHalf = 0.15f;

// Counts the contact hooks it receives and runs what a test asks on entries.
class ContactProbe : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    int maxContacts = 0;
    Collision lastEnter;
    // Written by collision and trigger entries alike, so it names whichever came last. It is a
    // copy and outlives the other object.
    std::string lastOtherName;
    std::function<void(const Collision&)> onEnter;
    std::function<void(Collider&)> onTriggerEnter;

    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        lastEnter = c;
        lastOtherName = c.gameObject->Name();
        // Contacts are tracked on entry and on every stay, since a box may touch with one edge
        // first and settle on its corners later.
        maxContacts = std::max(maxContacts, c.ContactCount());
        // Runs after the counters are updated, so a handler may remove objects without spoiling
        // what was recorded.
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        maxContacts = std::max(maxContacts, c.ContactCount());
    }
    void OnCollisionExit(const Collision&) override { ++exits; }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        lastOtherName = other.GetGameObject().Name();
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
};
RF_COMPONENT(ContactProbe) {}

// Turns its object about y by `speed` degrees per second every frame, as the tower's rotator does.
class Spinner : public Component {
public:
    float speed = 0;
    // Scaling by the frame time makes the turn independent of the frame rate: 85 degrees per
    // second for 0.3 s is 25.5 degrees. The default speed 0 leaves the object still.
    void Update() override { GetTransform().Rotate({0, speed * Time::Delta(), 0}); }
};
RF_COMPONENT(Spinner) {}

// Has no rigid body, so it acts as a static collider. The size is the full extent, which is why
// the thickness is twice kSlabHalf.
GameObject& Ground(glm::vec3 position = {0, 0, 0}, glm::vec3 size = {10, 2 * kSlabHalf, 10}) {
    GameObject& g = GameObject::Create("Ground");
    g.SetTag("Ground");
    g.GetTransform().SetPosition(position);
    g.AddComponent<BoxCollider>().size = size;
    return g;
}

// A dynamic sphere. The "Player" tag matters to the ring test, whose handler ignores objects
// without it.
GameObject& Ball(glm::vec3 position, float radius = 0.5f) {
    GameObject& b = GameObject::Create("Ball");
    b.SetTag("Player");
    b.GetTransform().SetPosition(position);
    b.AddComponent<SphereCollider>().radius = radius;
    b.AddComponent<Rigidbody>();
    return b;
}

float Y(GameObject& o) {
    return o.GetTransform().Position().y;
}

}  // namespace

TEST(PhysicsComponents, OneEnterPerPairDeliveredToColliderAndBodyObjects) {
    TestEngine t;
    Ground().AddComponent<ContactProbe>();
    // A body whose box collider sits on a child: both objects hear of the contact.
    GameObject& body = GameObject::Create("Body");
    body.GetTransform().SetPosition({0, 2, 0});
    body.AddComponent<Rigidbody>();
    auto& bodyProbe = body.AddComponent<ContactProbe>();
    GameObject& child = GameObject::Create("Child");
    // With false the child keeps its local position, zero, and so moves to the body's place at
    // height 2.
    child.GetTransform().SetParent(&body.GetTransform(), false);
    child.AddComponent<BoxCollider>();
    auto& childProbe = child.AddComponent<ContactProbe>();

    t.RunFor(2.0);
    // Looked up by name because the reference returned by Ground() was not kept.
    auto& groundProbe = *GameObject::Find("Ground")->GetComponent<ContactProbe>();
    for (ContactProbe* p : {&groundProbe, &bodyProbe, &childProbe}) {
        EXPECT_EQ(p->enters, 1);
        EXPECT_EQ(p->exits, 0);
        // The box falls 1.35 units in about half a second, which leaves roughly 1.5 s of resting
        // contact to report.
        EXPECT_GT(p->stays, 50);
        EXPECT_GE(p->maxContacts, 4) << "a box lands on four corners, yet one enter";
    }
    // The collision names the object that carries the collider, the child, while its rigidbody is
    // the one on the parent.
    EXPECT_EQ(groundProbe.lastOtherName, "Child");
    EXPECT_EQ(groundProbe.lastEnter.rigidbody, body.GetComponent<Rigidbody>());
    EXPECT_EQ(childProbe.lastOtherName, "Ground");
    // Seen from the body, its own side of the pair is still the child's collider.
    EXPECT_EQ(bodyProbe.lastEnter.thisCollider, child.GetComponent<Collider>());
    EXPECT_GT(childProbe.lastEnter.Normal().y, 0.9f) << "normals point at the receiver";
    EXPECT_LT(groundProbe.lastEnter.Normal().y, -0.9f);
    // The velocity is that of the other side relative to the receiver: to a falling box the still
    // ground moves upwards.
    EXPECT_GT(childProbe.lastEnter.relativeVelocity.y, 1.0f) << "the ground rose towards it";
    EXPECT_NEAR(Y(body), kSlabHalf + 0.5f, 0.01f);
}

// Hears the ground's contacts through the hooks it inherits.
class InheritedProbe : public ContactProbe {};
RF_COMPONENT(InheritedProbe) {}

// Listens for trigger entries only.
class TriggerEntryOnly : public Component {
public:
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};
RF_COMPONENT(TriggerEntryOnly) {}

// Contacts go to the components that override their hook, inherited overrides included, and to
// none that do not; a listener beside components that do not listen hears every contact.
TEST(PhysicsComponents, ContactsReachTheComponentsThatListen) {
    // The mask has one bit for each contact hook that a class overrides. A class whose bit is
    // missing is passed over for that hook.
    EXPECT_EQ(ClassOf<ContactProbe>().contactMask,
              unsigned(HookCollisionEnter | HookCollisionStay | HookCollisionExit |
                       HookTriggerEnter | HookTriggerStay | HookTriggerExit));
    EXPECT_EQ(ClassOf<InheritedProbe>().contactMask, ClassOf<ContactProbe>().contactMask);
    EXPECT_EQ(ClassOf<TriggerEntryOnly>().contactMask, unsigned(HookTriggerEnter));
    EXPECT_EQ(ClassOf<Spinner>().contactMask, 0u);

    TestEngine t;
    GameObject& ground = Ground();
    ground.AddComponent<Spinner>();
    auto& triggerOnly = ground.AddComponent<TriggerEntryOnly>();
    auto& groundProbe = ground.AddComponent<InheritedProbe>();
    GameObject& ball = Ball({0, 2, 0});
    ball.AddComponent<Spinner>();
    auto& ballProbe = ball.AddComponent<ContactProbe>();
    t.RunFor(1.0);
    // The cast gives both list entries the same pointer type, which the braced list needs to
    // deduce one.
    for (ContactProbe* p : {static_cast<ContactProbe*>(&groundProbe), &ballProbe}) {
        EXPECT_EQ(p->enters, 1);
        EXPECT_GT(p->stays, 10);
    }
    EXPECT_EQ(groundProbe.lastOtherName, "Ball");
    EXPECT_EQ(triggerOnly.entries, 0) << "a collision is no trigger entry";

    // The trigger listener hears a trigger, and the probe beside it hears it too.
    ground.GetComponent<BoxCollider>()->isTrigger = true;
    t.RunFor(0.5);
    EXPECT_EQ(triggerOnly.entries, 1);
    EXPECT_EQ(groundProbe.triggerEnters, 1);
    EXPECT_EQ(ballProbe.triggerEnters, 1);
}

// The stack's own rule: every contact sets the velocity straight up. A throw at 20 units per
// second must meet the 0.3-thick ground, not pass it.
TEST(PhysicsComponents, BounceBySettingVelocityInTheEnterHandler) {
    TestEngine t;
    Ground();
    GameObject& ball = Ball({0, 4, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetVelocity({0, -20, 0});
    auto& probe = ball.AddComponent<ContactProbe>();
    // Captures rb and is kept in the probe, so the body must live as long as contacts can arrive.
    probe.onEnter = [&](const Collision& c) {
        if (c.gameObject->CompareTag("Ground")) rb.SetVelocity({0, 8, 0});
    };
    float lowest = 100, highest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        t.Step();
        lowest = std::min(lowest, Y(ball));
        // Counted only after the first contact; the start height of 4 would otherwise meet the
        // limit by itself.
        if (probe.enters > 0) highest = std::max(highest, Y(ball));
    }
    EXPECT_GE(probe.enters, 3);
    // The last bounce may still be touching when the loop ends, so one exit may be outstanding.
    EXPECT_GE(probe.exits, probe.enters - 1);
    EXPECT_GT(lowest, kSlabHalf) << "tunnelled";
    // 8 * 8 / (2 * 9.81) is about 3.26. Added to the resting height of 0.65 the centre peaks near
    // 3.9, well clear of the limit.
    EXPECT_GT(highest, 3.0f) << "8 units/s up lifts the ball about 3.3";
}

TEST(PhysicsComponents, TriggerEntryWithoutResponse) {
    TestEngine t;
    GameObject& zone = GameObject::Create("Zone");
    zone.SetTag("Platform");
    zone.GetTransform().SetPosition({0, 0, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {4, 1, 4};
    box.isTrigger = true;
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    GameObject& through = Ball({0, 3, 0});
    auto& ballProbe = through.AddComponent<ContactProbe>();
    // The control: it falls from the same height, 20 units to the side, where no trigger is in its
    // way.
    GameObject& free = Ball({20, 3, 0});
    std::string seen;
    ballProbe.onTriggerEnter = [&](Collider& other) { seen = other.GetGameObject().Tag(); };

    for (int frame = 0; frame < 90; ++frame) {
        t.Step();
        // Compared on every frame, so even a brief slowing inside the zone is noticed.
        ASSERT_FLOAT_EQ(Y(through), Y(free)) << "the trigger slowed the ball";
    }
    EXPECT_EQ(seen, "Platform");
    for (ContactProbe* p : {&zoneProbe, &ballProbe}) {
        EXPECT_EQ(p->triggerEnters, 1);
        // The zone reaches from -0.5 to 0.5, so a ball of radius 0.5 enters with its centre near 1
        // and has left below -1. The loop must run long enough for both.
        EXPECT_EQ(p->triggerExits, 1);
        EXPECT_GT(p->triggerStays, 0);
        EXPECT_EQ(p->enters, 0);
    }
}

// A ring of six segments without a rigid body, turned by its transform each frame: the ball
// lands on the segment beneath it, stays on top and is carried round.
TEST(PhysicsComponents, SpinningStaticRingSegmentHitByFallingSphere) {
    TestEngine t;
    GameObject& ring = GameObject::Create("Ring");
    ring.GetTransform().SetPosition({0, 5, 0});
    ring.AddComponent<Spinner>().speed = 85;
    std::vector<GameObject*> segments;
    std::vector<ContactProbe*> probes;
    for (int k = 0; k < 6; ++k) {
        GameObject& s = GameObject::Create("Segment" + std::to_string(k));
        s.SetTag("Ground");
        s.GetTransform().SetParent(&ring.GetTransform(), false);
        s.GetTransform().SetLocalEulerAngles({0, 60.0f * k, 0});
        // Turning the offset (2, 0, 0) by the segment's own rotation puts its centre 2 units from
        // the axis, facing outwards. For k = 1, at 60 degrees, x becomes 2 * cos 60 = 1.
        s.GetTransform().SetLocalPosition(s.GetTransform().LocalRotation() * glm::vec3(2, 0, 0));
        s.AddComponent<BoxCollider>().size = {1.8f, 2 * kSlabHalf, 2.1f};
        probes.push_back(&s.AddComponent<ContactProbe>());
        segments.push_back(&s);
    }
    // Starts above segment 0, but falling 2.35 units takes about 0.7 s, in which the ring turns by
    // nearly 60 degrees. Hence the test works out which segment is beneath instead of assuming
    // one.
    GameObject& ball = Ball({2, 8, 0});
    int hit = -1, nearest = -1;
    for (int k = 0; k < 6; ++k) {
        // k is copied because the loop variable is gone when the handler runs; the rest is
        // captured by reference and lives until the test ends.
        probes[k]->onEnter = [&, k](const Collision& c) {
            // The game's rule reads the other collider's tag and components.
            if (hit >= 0 || !c.gameObject->CompareTag("Player") ||
                !c.gameObject->GetComponent<Rigidbody>()) {
                return;
            }
            hit = k;
            float best = 1e9f;
            // The nearest segment must be found inside the handler, at the moment of contact,
            // because the ring keeps turning afterwards. Only the distance in the ground plane
            // counts.
            for (int j = 0; j < 6; ++j) {
                glm::vec3 d =
                    segments[j]->GetTransform().Position() - ball.GetTransform().Position();
                float flat = d.x * d.x + d.z * d.z;
                if (flat < best) {
                    best = flat;
                    nearest = j;
                }
            }
        };
    }
    ASSERT_TRUE(t.RunUntil([&] { return hit >= 0; }, 300));
    const glm::vec3 atHit = ball.GetTransform().Position();
    const glm::vec3 segmentAtHit = segments[size_t(hit)]->GetTransform().Position();
    t.RunFor(0.3);
    EXPECT_EQ(hit, nearest);
    // At rest the centre is at 5 + 0.15 + 0.5 = 5.65; the limit of 5.55 allows for 0.1 of sinking.
    EXPECT_GT(Y(ball), 5 + kSlabHalf + 0.4f) << "fell into or through the ring";
    // The ball moved round the axis the same way as the segment it rests on.
    const glm::vec3 atEnd = ball.GetTransform().Position();
    const glm::vec3 segmentAtEnd = segments[size_t(hit)]->GetTransform().Position();
    // atan2 jumps at the negative x axis. The ball lands near positive x and the ring turns about
    // 25 degrees in 0.3 s, so both differences stay clear of the jump.
    auto angle = [](glm::vec3 p) { return std::atan2(p.z, p.x); };
    const float ringTurn = angle(segmentAtEnd) - angle(segmentAtHit);
    const float ballTurn = angle(atEnd) - angle(atHit);
    // The product is positive only when both turned in the same direction.
    EXPECT_GT(ballTurn * ringTurn, 0.0f);
    EXPECT_GT(std::abs(ballTurn), 0.05f);
}

// Pieces of a broken ring or platform are detached and given rigid bodies at run time: they fall.
// A piece that loses its collider stops blocking the ball; one that keeps it lands on the floor.
TEST(PhysicsComponents, PiecesGivenRigidBodiesAtRunTimeFall) {
    for (bool keepCollider : {false, true}) {
        SCOPED_TRACE(keepCollider ? "keeps its collider" : "collider off");
        TestEngine t;
        auto& floorProbe = Ground({0, -6, 0}).AddComponent<ContactProbe>();
        GameObject& ring = GameObject::Create("Ring");
        ring.GetTransform().SetPosition({0, 2, 0});
        GameObject& piece = GameObject::Create("Piece");
        piece.GetTransform().SetParent(&ring.GetTransform(), false);
        piece.AddComponent<BoxCollider>().size = {4, 2 * kSlabHalf, 4};
        GameObject& ball = Ball({0, 4, 0});
        auto& probe = ball.AddComponent<ContactProbe>();
        // Contact comes first, then a short rest, so the piece is removed from under a settled
        // ball.
        ASSERT_TRUE(t.RunUntil([&] { return probe.enters == 1; }, 200));
        t.RunFor(0.2);
        EXPECT_NEAR(Y(ball), 2 + kSlabHalf + 0.5f, 0.02f);

        // True keeps the world position, so the piece stays at height 2 when it leaves the ring.
        piece.GetTransform().SetParent(nullptr, true);
        // Switched off before the body is added, so the piece falls without a working collider.
        if (!keepCollider) piece.GetComponent<BoxCollider>()->SetEnabled(false);
        auto& rb = piece.AddComponent<Rigidbody>();
        rb.SetAngularVelocity({0, 1, 0});
        rb.SetVelocity({0, -6, -1});
        t.RunFor(0.4);
        // In 0.4 s the piece covers 6 * 0.4 = 2.4 by its velocity and about 0.8 by gravity, more
        // than the 2 asked for.
        EXPECT_LT(Y(piece), 2 - 2.0f) << "the piece fell with its velocity and gravity";
        EXPECT_LT(piece.GetTransform().Position().z, -0.2f);
        // Free fall for 0.4 s is about 0.78, so the ball must be at least 0.5 below its resting
        // place.
        EXPECT_LT(Y(ball), 2 + kSlabHalf + 0.5f - 0.5f) << "the ball was left without support";
        // With its collider on, the piece outruns the ball and the contact ends with an exit.
        // Switching the collider off ends the pair without one.
        EXPECT_EQ(probe.exits, keepCollider ? 1 : 0) << "a switched-off collider ends silently";
        t.RunFor(1.0);
        // A piece with a collider reaches the floor first and catches the ball. Without one it
        // passes through, and the ball falls the 8 units to the floor in about 1.3 s, within the
        // 1.4 s run.
        EXPECT_EQ(floorProbe.lastOtherName, keepCollider ? "Piece" : "Ball");
    }
}

TEST(PhysicsComponents, ConstraintsFreezeNamedAxesAndKeepTheOthers) {
    TestEngine t;
    // Without gravity the positions follow from the velocities alone, which keeps the expected
    // numbers simple.
    Physics::SetGravity({0, 0, 0});
    GameObject& ball = Ball({0, 5, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    using C = BodyConstraints;
    rb.SetConstraints(C::FreezeRotation);
    rb.AddConstraints(C::FreezePositionX);
    // Adding joins the new axis to the ones already frozen instead of replacing them.
    EXPECT_EQ(rb.Constraints(), C::FreezeRotation | C::FreezePositionX);
    rb.SetVelocity({3, 0, 3});
    rb.SetAngularVelocity({1, 1, 1});
    t.RunFor(0.5);
    glm::vec3 p = ball.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    // z is not frozen: 3 units per second for 0.5 s gives 1.5.
    EXPECT_NEAR(p.z, 1.5f, 0.05f);
    EXPECT_EQ(rb.AngularVelocity(), glm::vec3(0.0f));
    // The lateral control sets a frozen x itself.
    rb.MovePosition({2, p.y, p.z});
    t.RunFor(0.05);
    // Freezing stops motion by velocity, not an explicit move.
    EXPECT_NEAR(ball.GetTransform().Position().x, 2.0f, 1e-4f);
    // Freeing x keeps the rotation frozen; x now follows the velocity.
    rb.RemoveConstraints(C::FreezePositionX);
    EXPECT_EQ(rb.Constraints(), C::FreezeRotation);
    rb.SetVelocity({3, 0, 0});
    t.RunFor(0.5);
    // Continues from the moved position: 2 + 3 * 0.5 = 3.5.
    EXPECT_NEAR(ball.GetTransform().Position().x, 3.5f, 0.1f);
    // A field written directly is taken in at the next step.
    rb.constraints = C::FreezeAll;
    // The direct write has no setter to act on it, so a step has to run before the velocity is
    // read.
    t.RunFor(0.1);
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f));
}

TEST(PhysicsComponents, KinematicBodyIgnoresVelocityAndMovesWhereSent) {
    TestEngine t;
    Ground();
    GameObject& ball = Ball({0, 3, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    auto& probe = ball.AddComponent<ContactProbe>();
    // Lets the ball pick up speed first, so that turning it kinematic happens in the middle of a
    // fall.
    t.RunFor(0.3);
    rb.SetVelocity({0, 0, 0});
    rb.SetIsKinematic(true);
    const float y = Y(ball);
    // Set while kinematic, where it must have no effect and must not be stored either.
    rb.SetVelocity({0, -10, 0});
    t.RunFor(0.5);
    EXPECT_FLOAT_EQ(Y(ball), y) << "no gravity, no velocity while kinematic";
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f));
    // A kinematic body meets no static collider: moved into the ground it reports nothing.
    rb.MovePosition({0, 0, 0});
    t.RunFor(0.1);
    // The ball now sits in the middle of the slab; a dynamic body would have been pushed out.
    EXPECT_FLOAT_EQ(Y(ball), 0.0f);
    EXPECT_EQ(probe.enters, 0);
    // Without its rigid body the collider stays where it is, static: a second ball lands on it.
    rb.MovePosition({0, 3, 0});
    t.RunFor(0.1);
    // The reference rb is dead after this line; the ball and its collider remain.
    Engine::Get().DestroyNow(rb);
    GameObject& second = Ball({0, 5, 0});
    t.RunFor(1.0);
    EXPECT_FLOAT_EQ(Y(ball), 3.0f);
    // Centre of the lower ball at 3 plus two radii of 0.5.
    EXPECT_NEAR(Y(second), 4.0f, 0.02f);
    // The second ball accounts for the only entry, so the time spent inside the ground added none.
    EXPECT_EQ(probe.enters, 1);
}

TEST(PhysicsComponents, DisabledColliderGetsNoContacts) {
    struct Case {
        const char* name;
        bool disableGround;
        bool deactivateObject;
    };
    // The flags work together: disableGround picks the target, and deactivateObject chooses
    // between switching off the whole object and only its collider.
    const Case cases[] = {{"ball's collider off", false, false},
                          {"ground's collider off", true, false},
                          {"ground's object inactive", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        GameObject& ground = Ground();
        auto& groundProbe = ground.AddComponent<ContactProbe>();
        GameObject& ball = Ball({0, 2, 0});
        auto& ballProbe = ball.AddComponent<ContactProbe>();
        GameObject& target = c.disableGround ? ground : ball;
        if (c.deactivateObject) {
            target.SetActive(false);
        } else {
            target.GetComponent<Collider>()->SetEnabled(false);
        }
        t.RunFor(1.5);
        // Counts cannot be negative, so a sum of zero means that each of them is zero.
        EXPECT_EQ(ballProbe.enters + ballProbe.stays + ballProbe.exits, 0);
        EXPECT_EQ(groundProbe.enters + groundProbe.stays + groundProbe.exits, 0);
        EXPECT_LT(Y(ball), -2.0f);
        auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10);
        // The ray may miss or may hit the other object, depending on the case; only a hit on the
        // disabled one is wrong.
        EXPECT_TRUE(!hit || &hit->collider->GetGameObject() != &target) << "queries skip it too";
    }
}

// The ground's handler, which runs first, acts on the ball; the ball's own probe comes after it
// in the same delivery.
TEST(PhysicsComponents, HandlersThatRemoveTheOtherSideStopThePair) {
    enum class Act { DisableCollider, DestroyColliderNow, DestroyObjectNow, Deactivate, Destroy };
    const Act acts[] = {Act::DisableCollider, Act::DestroyColliderNow, Act::DestroyObjectNow,
                        Act::Deactivate, Act::Destroy};
    for (Act act : acts) {
        SCOPED_TRACE(int(act));
        TestEngine t;
        GameObject& ground = Ground();
        auto& groundProbe = ground.AddComponent<ContactProbe>();
        // A Ref turns false once its object is destroyed, which a plain reference could not show.
        Ref<GameObject> ball(&Ball({0, 1, 0}));
        auto& ballProbe = ball->AddComponent<ContactProbe>();
        // Each action happens while the pair is still being delivered, so the delivery has to
        // notice that the other side is gone before it calls the next listener.
        groundProbe.onEnter = [&](const Collision& c) {
            switch (act) {
                case Act::DisableCollider:
                    c.collider->SetEnabled(false);
                    break;
                case Act::DestroyColliderNow:
                    Engine::Get().DestroyNow(*c.collider);
                    break;
                case Act::DestroyObjectNow:
                    Engine::Get().DestroyNow(*c.gameObject);
                    break;
                case Act::Deactivate:
                    c.gameObject->SetActive(false);
                    break;
                case Act::Destroy:
                    Destroy(c.collider);
                    break;  // carried out at the frame's end
            }
        };
        t.RunFor(1.0);
        EXPECT_EQ(groundProbe.enters, 1);
        EXPECT_EQ(groundProbe.stays, 0);
        EXPECT_EQ(groundProbe.exits, 0);
        // ballProbe went with its object here, so the loop must move on before the checks below
        // read it.
        if (act == Act::DestroyObjectNow) {
            EXPECT_FALSE(ball);
            continue;
        }
        // A destroy asked for in a handler stops the pair's deliveries at once, although the
        // collider itself goes only at the end of the frame.
        EXPECT_EQ(ballProbe.enters, 0);
        EXPECT_EQ(ballProbe.stays, 0);
        // An inactive object is not moved by physics, so no fall can be expected of it.
        if (act != Act::Deactivate) {
            EXPECT_LT(Y(*ball), -1.0f) << "nothing held it up";
        }
    }
}

TEST(PhysicsComponents, RaycastAllThroughThreeBoxes) {
    TestEngine t;
    Layers::SetName(8, "Building");
    GameObject* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = &GameObject::Create("Box" + std::to_string(i));
        // Centres at x = 2, 4 and 6 with unit boxes put the near faces at 1.5, 3.5 and 5.5.
        boxes[i]->GetTransform().SetPosition({2.0f + 2.0f * i, 1, 0});
        boxes[i]->AddComponent<BoxCollider>();
    }
    boxes[1]->SetLayer(Layers::Index("Building"));
    boxes[2]->GetComponent<Collider>()->isTrigger = true;
    GameObject& ignored = GameObject::Create("Ignored");
    // Lies nearest to the origin of the ray, with its face at 0.9, so it would come first whenever
    // its layer is included.
    ignored.GetTransform().SetPosition({1, 1, 0});
    ignored.AddComponent<BoxCollider>().size = {0.2f, 1, 1};
    ignored.SetLayer(Layers::Index("Ignore Raycast"));
    t.Step(2);  // one physics step takes them in

    // Keeps the order of the hits, so the comparisons also check that they come nearest first.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->GetGameObject().Name());
        return out;
    };
    using V = std::vector<std::string>;
    const glm::vec3 from{0, 1, 0}, along{1, 0, 0};
    EXPECT_EQ(names(Physics::RaycastAll(from, along)), (V{"Box0", "Box1", "Box2"}));
    // A reach of 4 includes the face at 3.5 but not the one at 5.5.
    EXPECT_EQ(names(Physics::RaycastAll(from, along, 4.0f)), (V{"Box0", "Box1"}));
    // The mask has one bit per layer, and bit 8 is the layer named above.
    EXPECT_EQ(names(Physics::RaycastAll(from, along, 100, 1u << 8)), (V{"Box1"}));
    // Passing Ignore drops Box2, the trigger, for this query alone.
    EXPECT_EQ(
        names(Physics::RaycastAll(from, along, 100, kDefaultRaycastLayers, QueryTriggers::Ignore)),
        (V{"Box0", "Box1"}));
    // The full mask brings in the ignored layer, which the default mask leaves out.
    EXPECT_EQ(names(Physics::RaycastAll(from, along, 100, kAllLayers)),
              (V{"Ignored", "Box0", "Box1", "Box2"}));
    // Changes the default for queries that do not say how to treat triggers.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(names(Physics::RaycastAll(from, along)), (V{"Box0", "Box1"}));

    auto first = Physics::Raycast(from, along);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->GetGameObject().Name(), "Box0");
    EXPECT_NEAR(first->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(first->normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(first->transform, &boxes[0]->GetTransform());
    EXPECT_EQ(first->rigidbody, nullptr);
}

TEST(PhysicsComponents, SceneFilesSetGravityFieldsAndConstraintNames) {
    TestEngine t;
    t.LoadScene(R"({
        "settings": {"physics": {"gravity": [0, -2, 0], "queriesHitTriggers": false}},
        "objects": [
            {"name": "Ball", "position": [0, 5, 0], "components": [
                {"type": "SphereCollider", "radius": 0.25, "isTrigger": true},
                {"type": "Rigidbody", "mass": 2, "constraints": ["FreezePositionZ", "FreezeRotation"]}
            ]},
            {"name": "Pad", "components": [
                {"type": "CapsuleCollider", "height": 3, "direction": 2, "center": [0, 1, 0]},
                {"type": "MeshCollider", "convex": true,
                 "positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]], "indices": [0, 1, 2]}
            ]}
        ]})");
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -2, 0));
    EXPECT_FALSE(Physics::QueriesHitTriggers());
    GameObject& ball = *GameObject::Find("Ball");
    auto& rb = *ball.GetComponent<Rigidbody>();
    // The list of names in the scene becomes one combined set of flags.
    EXPECT_EQ(rb.constraints, BodyConstraints::FreezePositionZ | BodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(rb.mass, 2.0f);
    EXPECT_TRUE(ball.GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(GameObject::Find("Pad")->GetComponent<CapsuleCollider>()->direction, 2);
    t.RunFor(1.0);
    // Half of 2 * 1 * 1 is 1, so the ball is near height 4 after one second. Under the usual
    // gravity it would have dropped almost 5.
    EXPECT_NEAR(Y(ball), 5 - 0.5f * 2 * 1.0f, 0.05f) << "fell under the scene's gravity";

    // A scene without settings leaves them; bad settings are reported and change nothing.
    t.LoadScene(R"({"objects": []})", "Plain");
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -2, 0));
    t.LoadScene(R"({"settings": {"physics": {"gravity": [0, "down", 0]}}, "objects": []})", "Bad");
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -2, 0));
    EXPECT_TRUE(t.log().Contains("settings.physics.gravity must be three finite numbers"));
    // An unknown constraint name makes the load throw, unlike the bad gravity above, which is
    // logged while the scene still loads.
    EXPECT_THROW(t.LoadScene(R"({"objects": [{"name": "X", "components": [
                     {"type": "Rigidbody", "constraints": ["FreezeEverything"]}]}]})",
                             "Broken"),
                 SceneError);
}

TEST(PhysicsComponents, BadMeshIsReportedAndTheRestRuns) {
    TestEngine t;
    GameObject& o = GameObject::Create("Broken");
    auto& mesh = o.AddComponent<MeshCollider>();
    // Two positions allow the indices 0 and 1; the 2 is out of range.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    GameObject& ball = Ball({0, 3, 0});
    t.RunFor(0.5);
    EXPECT_TRUE(t.log().Contains("beyond its 2 positions"));
    // The ball still falls, so the rejected mesh did not stop the simulation.
    EXPECT_LT(Y(ball), 3.0f);
    // Mended, it takes part.
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, {0, 1, 2});
    // Put back above the triangle and stopped, because it has fallen for half a second by now.
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    t.RunFor(1.0);
    // The triangle lies at height 0 and has no thickness, so the centre rests at one radius.
    EXPECT_NEAR(Y(ball), 0.5f, 0.05f);
}

TEST(PhysicsComponents, MeshCollidersShareAMeshAssetAndABadOneIsNamed) {
    test::TempFolder assets;
    // An output stream does not create folders, so this has to come before the files are written.
    std::filesystem::create_directories(assets.Path() / "meshes");
    auto writeFile = [&](const char* rel, const char* text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // scene loads it.
        std::ofstream(assets.Path() / rel) << text;
    };
    // A flat square as a hull; the first key is a generator's note, which loaders skip.
    writeFile("meshes/Slab.mesh.json", R"({"generated": "by a script",
        "positions": [-2, 0, -2, 2, 0, -2, 2, 0, 2, -2, 0, 2, -2, -0.2, -2, 2, -0.2, 2]})");
    // One position with indices up to 2, so this asset cannot be used.
    writeFile("meshes/Broken.mesh.json", R"({"positions": [0, 0, 0], "indices": [0, 1, 2]})");
    EngineConfig config = test::TestEngine::DefaultConfig();
    // Set before the engine is built from the config, since the scenes name their meshes relative
    // to this folder.
    config.assetDir = assets.Path().string();
    test::TestEngine t(config);
    t.LoadScene(R"({"objects": [
        {"name": "Left", "position": [-2, 0, 0],
         "components": [{"type": "MeshCollider", "convex": true, "mesh": "meshes/Slab"}]},
        {"name": "Right", "position": [2, 0, 0],
         "components": [{"type": "MeshCollider", "convex": true, "mesh": "meshes/Slab"}]}]})");
    auto* left = GameObject::Find("Left")->GetComponent<MeshCollider>();
    auto* right = GameObject::Find("Right")->GetComponent<MeshCollider>();
    ASSERT_TRUE(left->mesh);
    // Compares the handles, not the contents: two equal copies would fail.
    EXPECT_EQ(left->mesh, right->mesh) << "one stored shape";
    // The file lists 18 plain numbers, three to a position.
    EXPECT_EQ(left->mesh->positions.size(), 6u);
    // Falls on the right slab, which spans x from 0 to 4 and has its top at height 0, so the
    // centre comes to rest at 0.5.
    GameObject& ball = Ball({2.5f, 2, 0});
    t.RunFor(1.5);
    EXPECT_NEAR(Y(ball), 0.5f, 0.05f) << "rests on the named mesh's hull";

    EXPECT_THROW(t.LoadScene(R"({"objects": [{"name": "X", "components": [
                     {"type": "MeshCollider", "mesh": "meshes/Broken"}]}]})",
                             "Broken"),
                 SceneError);
    // The exception stops the scene, while the log says what is wrong in the mesh asset.
    EXPECT_TRUE(t.log().Contains("indices: expected indices of positions"));
}
