/*
 * Measures a text label placed in the world and checks how its size and centre follow from its
 * text, character size and anchor.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rf {
namespace {

// A label's world height follows characterSize per line, and its anchor point sits on the object.
TEST(TextMesh, SizeFollowsLinesAndAnchorPlacesTheText) {
    test::TestEngine t(test::HeadlessRenderConfig());
    GameObject& o = GameObject::Create("Label");
    o.GetTransform().SetPosition({1, 2, 3});
    TextMesh& label = o.AddComponent<TextMesh>();
    label.characterSize = 0.5f;
    label.SetText("+7");
    const glm::vec2 one = label.WorldSize();
    // One line at 0.5 is about 0.5 high, so the two lines below come to about 1.0.
    EXPECT_NEAR(one.y, 0.5f, 0.05f);
    EXPECT_GT(one.x, 0.f);
    label.SetText("Perfect\n+40");
    const glm::vec2 two = label.WorldSize();
    EXPECT_NEAR(two.y, 1.f, 0.1f);
    EXPECT_GT(two.x, one.x);

    struct Case {
        TextAnchor anchor;
        // Points from the object to the text's centre. With UpperLeft the corner sits on the
        // object, so the centre lies half a width right and half a height down, at y = 2 - 0.5 =
        // 1.5.
        glm::vec2 centreOffset;  // in half sizes
    };
    const Case cases[] = {{TextAnchor::MiddleCenter, {0, 0}},
                          {TextAnchor::UpperLeft, {1, -1}},
                          {TextAnchor::LowerRight, {-1, 1}}};
    for (const Case& c : cases) {
        label.anchor = c.anchor;
        glm::vec3 centre;
        float radius = 0.f;
        ASSERT_TRUE(label.WorldBounds(centre, radius));
        EXPECT_NEAR(centre.x, 1.f + c.centreOffset.x * two.x / 2, 1e-3f);
        EXPECT_NEAR(centre.y, 2.f + c.centreOffset.y * two.y / 2, 1e-3f);
    }
    label.SetText("");
    EXPECT_EQ(label.WorldSize(), glm::vec2(0.f));
}

}  // namespace
}  // namespace rf
