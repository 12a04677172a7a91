#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace rf {
namespace {

// Root canvas "A" (sort 0, scaled x2 from 360x640) holds a full-screen panel, a nested canvas
// with its own sort order 5, a text that is no ray-cast target, an inactive image and a masked
// image; root canvas "C" (sort 2, scale 1) holds a small image in the middle of the screen.
constexpr const char* kScene = R"({ "objects": [
  { "name": "A", "components": [
      { "type": "Canvas", "sortOrder": 0 },
      { "type": "CanvasScaler", "referenceResolution": [360, 640], "match": 0 } ],
    "children": [
      { "name": "Panel", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "UiImage", "color": "#202020" } ] },
      { "name": "Nested", "components": [
          { "type": "RectTransform", "sizeDelta": [100, 100] },
          { "type": "Canvas", "overrideSorting": true, "sortOrder": 5 } ],
        "children": [
          { "name": "Badge", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "UiImage" } ] } ] },
      { "name": "Label", "components": [
          { "type": "RectTransform", "sizeDelta": [300, 40] },
          { "type": "UiText", "text": "Score", "raycastTarget": false } ] },
      { "name": "Hidden", "active": false, "components": [
          { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "UiImage" } ] },
      { "name": "Clipper", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "sizeDelta": [50, 50] },
          { "type": "RectMask" } ],
        "children": [
          { "name": "Clipped", "components": [
              { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                "sizeDelta": [400, 800] },
              { "type": "UiImage" } ] } ] } ] },
  { "name": "C", "components": [ { "type": "Canvas", "sortOrder": 2 } ],
    "children": [
      { "name": "Overlay", "components": [
          { "type": "RectTransform", "sizeDelta": [40, 40] }, { "type": "UiImage" } ] } ] }
]})";

std::vector<std::string> Names(const std::vector<UiRaycastHit>& hits) {
    std::vector<std::string> out;
    for (const UiRaycastHit& h : hits) out.push_back(h.graphic->Name());
    return out;
}

TEST(Raycast, NestedCanvasesAnswerTopmostFirst) {
    test::TestEngine t;
    t.LoadScene(kScene);
    t.Step();
    using V = std::vector<std::string>;
    struct Case {
        glm::vec2 point;
        V names;
    } cases[] = {
        {{360, 640}, {"Badge", "Overlay", "Panel"}},  // sort 5, then 2, then 0
        {{450, 640}, {"Badge", "Panel"}},             // the nested canvas is 200 px wide
        {{470, 640}, {"Panel"}},
        {{10, 1270}, {"Clipped", "Panel"}},  // inside the 100 px mask at the top-left
        {{150, 1100}, {"Panel"}},            // the clipped image reaches here, the mask does not
        {{-5, 640}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(EventSystem::RaycastAll(c.point)), c.names)
            << c.point.x << "," << c.point.y;
    }
    // Asking twice gives the same answer: a ray cast changes nothing.
    EXPECT_EQ(Names(EventSystem::RaycastAll({360, 640})),
              Names(EventSystem::RaycastAll({360, 640})));

    Input::State()->MouseMoveTo({470, 640});
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    GameObject::Find("Panel")->GetComponent<Graphic>()->raycastTarget = false;
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_FALSE(EventSystem::IsTouchOverUI());
    GameObject::Find("C")->SetActive(false);
    EXPECT_EQ(Names(EventSystem::RaycastAll({360, 640})), (V{"Badge"}));
}

TEST(Layout, AnchorsFollowTheScreenAndTheScaler) {
    test::TestEngine t;
    t.LoadScene(R"({ "objects": [
      { "name": "Canvas", "components": [
          { "type": "Canvas" },
          { "type": "CanvasScaler", "referenceResolution": [360, 640], "match": 1 } ],
        "children": [
          { "name": "Corner", "components": [
              { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                "anchoredPosition": [-10, -5], "sizeDelta": [50, 25] },
              { "type": "UiImage" } ] },
          { "name": "Frame", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [-20, -20] },
              { "type": "UiImage" } ] } ] } ] })");
    t.Step();
    // 720 x 1280 at match 1 (height): 2 pixels per unit.
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Corner")), (Rect{600, 1220, 100, 50}));
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Frame")), (Rect{20, 20, 680, 1240}));
    t.engine().SetScreenSize(1280, 640);  // landscape: 1 pixel per unit
    t.Step();
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Corner")), (Rect{1220, 610, 50, 25}));
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Frame")), (Rect{10, 10, 1260, 620}));
    auto* corner = GameObject::Find("Corner")->GetComponent<RectTransform>();
    EXPECT_EQ(corner->AnchoredPosition(), glm::vec2(-10, -5));
    // Writing the field moves the element; moving the transform moves the anchored position.
    corner->anchoredPosition = {-30, -5};
    t.Step();
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Corner")), (Rect{1200, 610, 50, 25}));
    corner->GetTransform().Translate({0, -15, 0});
    t.Step();
    EXPECT_EQ(corner->anchoredPosition, glm::vec2(-30, -20));
}

// A canvas fitted whole keeps a button placed low in a portrait layout on a landscape screen,
// at the scale of the screen's height, and ray casts find it there.
TEST(Layout, AFittedCanvasShowsAllOfItsLayout) {
    test::TestEngine t;
    t.LoadScene(R"({ "objects": [
      { "name": "Canvas", "components": [
          { "type": "Canvas" },
          { "type": "CanvasScaler", "screenMatchMode": "Expand", "referenceResolution": [360, 640] } ],
        "children": [
          { "name": "Low", "components": [
              { "type": "RectTransform", "anchoredPosition": [0, -280], "sizeDelta": [200, 60] },
              { "type": "UiImage" } ] } ] } ] })");
    t.Step();
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Low")), (Rect{160, 20, 400, 120}));
    t.engine().SetScreenSize(1280, 640);  // landscape: the height decides, 1 pixel per unit
    t.Step();
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Low")), (Rect{540, 10, 200, 60}));
    EXPECT_EQ(Names(EventSystem::RaycastAll({640, 40})), (std::vector<std::string>{"Low"}));
}

}  // namespace
}  // namespace rf
