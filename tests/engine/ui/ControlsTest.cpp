/*
 * Drives a button, a slider and an input field with scripted pointer and keyboard input, from a
 * scene that the cases share. Each script line starts with a frame number, and the checks between
 * calls to Step look at the state after those frames. Results are read from listeners added in
 * code, from a binding made in the scene text, and from the graphics on screen.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiText.h"

namespace rf {

// Receives the button's scene-file binding.
class ClickCounter final : public Component {
public:
    int count = 0;
    void Count() { ++count; }
};
// Registers the type and its method by name; the scene below refers to both as text.
RF_COMPONENT(ClickCounter) {
    t.Method("Count", &ClickCounter::Count);
}

namespace {

// Ids tie the parts together: the button's binding, the slider's fill and the field's text are all
// found through them. The fill takes no raycasts, so pointer events over it reach the slider's own
// image.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Events", "components": [ { "type": "EventSystem" } ] },
  { "name": "Counter", "id": "counter", "components": [ { "type": "ClickCounter" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Play", "components": [
          { "type": "RectTransform", "sizeDelta": [200, 80] },
          { "type": "UiImage" },
          { "type": "Button", "onClick": [ { "target": "counter", "method": "Count" } ] } ],
        "children": [
          { "name": "Caption", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "UiText", "text": "Play", "alignment": "MiddleCenter" } ] } ] },
      { "name": "Volume", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 40] },
          { "type": "UiImage" },
          { "type": "Slider", "fillRect": "fill", "value": 0.5 } ],
        "children": [
          { "name": "Fill", "id": "fill", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0] },
              { "type": "UiImage", "raycastTarget": false } ] } ] },
      { "name": "Name", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [400, 60] },
          { "type": "UiImage" },
          { "type": "InputField", "textComponent": "nameText", "characterLimit": 8 } ],
        "children": [
          { "name": "NameText", "id": "nameText", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "UiText" } ] } ] } ] }
]})";

// The button sits in the middle of the 720 x 1280 screen; a press and release over it clicks.
TEST(Controls, ButtonClicksThroughPointerEvents) {
    test::TestEngine t;
    t.LoadScene(kScene);
    auto* counter = GameObject::Find("Counter")->GetComponent<ClickCounter>();
    auto* button = GameObject::Find("Play")->GetComponent<Button>();
    int listened = 0;
    // A second route beside the scene binding; both must fire once for each click.
    button->onClick.AddListener([&] { ++listened; });
    uitest::Play(t, R"(
        0 MouseMove 360 640
        1 MouseDown Left
        3 MouseUp Left           # a click, also on the caption text above the button
        5 MouseDown Left 400 650
        6 MouseMove 10 10
        7 MouseUp Left           # released elsewhere: no click
        9 MouseDown Left 10 10
        10 MouseMove 360 640
        11 MouseUp Left          # pressed elsewhere: no click
        13 TouchDown 1 300 620
        14 TouchUp 1             # a tap
    )");
    // Frames 0 and 1 have run, so the button is held down but not yet released.
    t.Step(2);
    EXPECT_EQ(button->GetComponent<Graphic>()->Tint(), button->tints.pressed);
    t.Step(2);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(listened, 1);
    // Runs past frame 14. The two presses that begin or end elsewhere add nothing; the tap adds
    // the one new click.
    t.Step(12);
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(listened, 2);

    button->interactable = false;
    // A new script counts its frames from 0 again. The tap lands in the middle of the button, so
    // only the interactable flag can stop it.
    uitest::Play(t, "0 TouchDown 2 360 640\n1 TouchUp 2\n");
    t.Step(3);
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(button->GetComponent<Graphic>()->Tint(), button->tints.disabled);
}

TEST(Controls, SliderFollowsThePointer) {
    test::TestEngine t;
    t.LoadScene(kScene);
    auto* slider = GameObject::Find("Volume")->GetComponent<Slider>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The track runs from x 160 to 560 at y 340.
    uitest::Play(
        t, "0 TouchDown 1 260 340\n1 TouchMove 1 460 340\n2 TouchMove 1 900 340\n3 TouchUp 1\n");
    t.Step(4);
    // The value is the share of the 400 pixel track: (260 - 160) / 400 = 0.25 and (460 - 160) /
    // 400 = 0.75, while 900 lies past the end and clamps to 1. Touching down sets a value at once,
    // and the release reports no further change.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // At value 1 the fill covers the whole track, although the scene anchors it to half.
    EXPECT_EQ(uitest::ScreenBox(*GameObject::Find("Fill")), (Rect{160, 320, 400, 40}));
}

TEST(Controls, InputFieldTakesTypedTextWithinItsLimit) {
    test::TestEngine t;
    t.LoadScene(kScene);
    auto* field = GameObject::Find("Name")->GetComponent<InputField>();
    std::vector<std::string> submitted, ended;
    int changes = 0;
    field->onValueChanged.AddListener([&](std::string) { ++changes; });
    field->onSubmit.AddListener([&](std::string s) { submitted.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    // The emoji line is joined on as an ordinary literal, because a raw string would keep its hex
    // escapes as plain characters.
    uitest::Play(t, std::string(R"(
        0 TouchDown 1 360 940
        1 TouchUp 1
        2 Text "Ann Lee"
        3 Text "xyz"            # only one character is left under the limit of 8
        4 KeyDown Backspace
        5 KeyDown LeftArrow
    )") + "6 Text \"\xF0\x9F\x98\x80\"\n" +
                        "7 KeyDown Return\n");
    // Frames 0 to 3: the tap gives focus, "Ann Lee" takes seven units, and only the x of "xyz"
    // still fits.
    t.Step(4);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->text, "Ann Leex");
    // Backspace removes the x; the arrow moves the caret without touching the text.
    t.Step(2);
    EXPECT_EQ(field->text, "Ann Lee");
    t.Step();  // an emoji takes two of the eight units: one is left, so it is dropped
    EXPECT_EQ(field->text, "Ann Lee");
    // Return submits and also ends the edit, so both events carry the text and the focus is gone.
    t.Step();
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ann Lee"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann Lee"}));
    EXPECT_FALSE(field->IsFocused());
    // The first text, the x and the Backspace. The arrow, the dropped emoji and Return change
    // nothing and so must not notify.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(GameObject::Find("NameText")->GetComponent<UiText>()->text, "Ann Lee");
}

}  // namespace
}  // namespace rf
