/*
 * Checks rotation conversions, poses under a parent, the kept world matrices and component lookups
 * on small object trees. Tests that need objects make a TestEngine first, and it stays alive for
 * as long as they use the references that GameObject::Create returns. Positions are compared with
 * a tolerance, since rotations bring in float rounding.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>
#include <utility>

#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    struct Case {
        glm::vec3 euler;
    } cases[] = {{{0, 0, 0}},    {{30, 0, 0}},    {{0, 45, 0}},    {{0, 0, 60}},
                 {{10, 20, 30}}, {{80, 270, 15}}, {{300, 10, 200}}};
    for (auto& c : cases) {
        // Several sets of angles can name the same turn, so the angles that come back are not
        // compared directly. The quaternions are, by the absolute value of their dot product: q
        // and -q are the same rotation, and for unit quaternions 1 means equal.
        glm::vec3 back = QuatToEuler(EulerToQuat(c.euler));
        glm::quat q1 = EulerToQuat(c.euler), q2 = EulerToQuat(back);
        EXPECT_NEAR(std::fabs(glm::dot(q1, q2)), 1.f, 1e-5f)
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // Turning +90 about Y carries forward (+Z) to right (+X) in this left-handed frame.
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Z is applied first, then X, then Y.
    glm::quat q = EulerToQuat({90, 90, 0});
    // The order shows here: the turn about X first brings +Z onto the Y axis, where the turn about
    // Y leaves it. The other way round, +Z would go to +X and stay there.
    ExpectNear(q * glm::vec3(0, 0, 1),
               EulerToQuat({0, 90, 0}) * (EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1)));
}

TEST(TransformTest, WorldPoseFollowsTheParentAndReparentingKeepsWhatItSays) {
    TestEngine t;
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetPosition({1, 2, 3});

    // Keeping the world pose gives the child the local position (-1.5, 1, -4.5): doubled to (-3,
    // 2, -9), turned to (-9, 2, 3) and moved by 10 along X, that is (1, 2, 3) again.
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(child.GetTransform().Position(), {1, 2, 3});
    EXPECT_EQ(parent.GetTransform().Find("C"), &child.GetTransform());
    // The point is scaled to (0, 0, 2), turned to (2, 0, 0), then moved to (12, 0, 0).
    ExpectNear(parent.GetTransform().TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child.GetTransform().SetParent(nullptr, false);
    glm::vec3 local = child.GetTransform().LocalPosition();
    ExpectNear(child.GetTransform().Position(), local);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);

    // A parent cannot become a child of its own descendant.
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.GetTransform().SetParent(&child.GetTransform());
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
}

// World matrices are kept between changes; whatever moves, in whatever order between reads, each
// node's matrix is its parent's times its own pose.
TEST(TransformTest, KeptWorldMatricesFollowEveryChangeOfTheTree) {
    TestEngine t;
    GameObject* nodes[4];
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) nodes[i] = &GameObject::Create(names[i]);
    Transform& a = nodes[0]->GetTransform();
    Transform& b = nodes[1]->GetTransform();
    Transform& c = nodes[2]->GetTransform();
    Transform& d = nodes[3]->GetTransform();
    b.SetParent(&a, false);
    c.SetParent(&b, false);
    // Works out the position from the local poses alone, so it does not depend on the kept
    // matrices under test. Each ancestor is multiplied on from the left, which puts the root
    // outermost, and the last column of the product is the translation.
    auto expected = [](const Transform& x) {
        glm::mat4 m(1.f);
        for (const Transform* n = &x; n; n = n->Parent()) {
            const glm::mat4 local = glm::translate(glm::mat4(1.f), n->LocalPosition()) *
                                    glm::mat4_cast(n->LocalRotation()) *
                                    glm::scale(glm::mat4(1.f), n->LocalScale());
            m = local * m;
        }
        return glm::vec3(m[3]);
    };
    auto check = [&](const char* step) {
        // Reading each node here also brings its matrix up to date, so the next step starts from a
        // tree with nothing stale and must itself mark whatever it affects.
        for (Transform* n : {&a, &b, &c, &d}) {
            SCOPED_TRACE(std::string(step) + ": " + n->GetGameObject().Name());
            ExpectNear(n->Position(), expected(*n));
        }
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"start",
         [&] {
             c.SetLocalPosition({0, 0, 1});
         }},
        {"middle then top",
         [&] {
             b.SetLocalPosition({0, 2, 0});
             a.SetLocalEulerAngles({0, 90, 0});
         }},
        {"top then middle",
         [&] {
             a.SetLocalPosition({5, 0, 0});
             b.SetLocalScale({2, 2, 2});
         }},
        {"leaf read, then top",
         [&] {
             (void)c.Position();
             a.SetLocalScale({1, 3, 1});
         }},
        {"read subtree moved under a stale parent",
         [&] {
             (void)c.Position();
             // d is changed and not read, so its matrix is stale when b arrives with c below it.
             // Both were up to date under the old parent and must still notice the move.
             d.SetLocalPosition({0, -4, 0});
             b.SetParent(&d, false);
         }},
        {"moved back keeping its world pose",
         [&] {
             d.SetLocalEulerAngles({30, 0, 0});
             // Keeping the world pose needs the current matrix of d, which was turned just before
             // and not read since.
             b.SetParent(&a, true);
         }},
    };
    for (const auto& [name, change] : steps) {
        change();
        check(name);
    }
}

TEST(TransformTest, ComponentLookupsWalkTheTreeInPreOrder) {
    class Marker : public Component {};
    TestEngine t;
    GameObject& root = GameObject::Create("R");
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.GetTransform().SetParent(&root.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform());
    auto& ma = a.AddComponent<Marker>();
    auto& mb = b.AddComponent<Marker>();
    // a comes before its child b in the walk, so its marker is found first.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &ma);
    // The search upward starts at the object itself, not at its parent.
    EXPECT_EQ(b.GetComponentInParent<Marker>(), &mb);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    a.SetActive(false);
    // An inactive object hides its whole subtree from lookups, though b's own flag is still set;
    // passing true includes inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_TRUE(b.ActiveSelf());
}
