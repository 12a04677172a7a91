#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotionTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/motion/KeyboardClickEvent.h"
#include "game/motion/NoxaPlayerMovementLRSlider.h"

namespace ringfall {
namespace {

using motiontest::Play;

struct SlideCase {
    const char* name;
    bool smoothSlide;
    float smooth;
    float limitedWidth;
    const char* script;          // the engine's frames; one physics step each
    std::vector<float> targets;  // TargetPositionX after each frame
    std::vector<float> raws;     // the raw target after each frame
};

// Screens are 720 pixels wide: 360 pixels of drag are half the screen, 5 world units with the
// default mapping width of 10 (range -5..5).
const SlideCase kSlideCases[] = {
    {"first sample only records, half a screen moves 5, the edge limits the raw target",
     false,
     6,
     0,
     "0 TouchDown 0 100 600\n1 TouchMove 0 460 600\n2 TouchMove 0 532 600\n",
     {0, 5, 6},
     {0, 5, 5}},
    {"smoothing covers 12 % a slide step and rests while the finger rests",
     true,
     6,
     0,
     "0 TouchDown 0 100 600\n1 TouchMove 0 460 600\n4 TouchMove 0 460.001 600\n5 TouchUp 0\n",
     {0, 0.6f, 0.6f, 0.6f, 1.128f, 1.128f},
     {0, 5, 5, 5, 5, 5}},
    {"a rate of 50 or more jumps onto the raw target",
     true,
     50,
     0,
     "0 TouchDown 0 100 600\n1 TouchMove 0 244 600\n",
     {0, 2},
     {0, 2}},
    {"past the range: the target overshoots once, the raw value is limited",
     false,
     6,
     0,
     "0 TouchDown 0 0 600\n1 TouchMove 0 576 600\n2 TouchMove 0 504 600\n",
     {0, 8, 4},
     {0, 5, 4}},
    {"a margin leaves a narrower range",
     false,
     6,
     -1.5f,
     "0 TouchDown 0 0 600\n1 TouchMove 0 576 600\n",
     {0, 8},
     {0, 3.5f}},
    {"a margin wider than half the range holds the raw target at the centre",
     false,
     6,
     6,
     "0 TouchDown 0 100 600\n1 TouchMove 0 172 600\n2 TouchMove 0 244 600\n",
     {0, 1, 1},
     {0, 0, 0}},
};

class SlideCases : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideCases, TargetsFollowTheDrag) {
    const SlideCase& c = GetParam();
    rf::test::TestEngine t(motiontest::FrameTime(0.02));
    auto& slider = motiontest::MakeObject("Player").AddComponent<NoxaPlayerMovementLRSlider>();
    slider.smoothSlide = c.smoothSlide;
    slider.smooth = c.smooth;
    slider.LimitedWidth = c.limitedWidth;
    slider.Play();
    Play(t, c.script);
    for (std::size_t i = 0; i < c.targets.size(); ++i) {
        t.Step();
        EXPECT_NEAR(slider.TargetPositionX(), c.targets[i], 1e-3f) << "frame " << i;
        EXPECT_NEAR(slider.RawTargetX(), c.raws[i], 1e-3f) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Slider, SlideCases, ::testing::ValuesIn(kSlideCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Nothing slides before Play, after Stop, while disabled, or on a screen of no width; Play
// starts from the smoothed target.
TEST(NoxaPlayerMovementLRSlider, SlidesOnlyWhilePlayingOnAScreenWithWidth) {
    rf::test::TestEngine t(motiontest::FrameTime(0.02));
    auto& slider = motiontest::MakeObject("Player").AddComponent<NoxaPlayerMovementLRSlider>();
    slider.smoothSlide = false;
    Play(t, "0 TouchDown 0 100 600\n1 TouchMove 0 172 600\n");
    t.Step(2);
    EXPECT_EQ(slider.TargetPositionX(), 0.0f) << "not playing";

    slider.Play();
    Play(t, "0 TouchMove 0 200 600\n1 TouchMove 0 272 600\n");
    t.Step(2);
    EXPECT_NEAR(slider.TargetPositionX(), 1.0f, 1e-4f);
    slider.Stop();
    Play(t, "0 TouchMove 0 344 600\n");
    t.Step();
    EXPECT_NEAR(slider.TargetPositionX(), 1.0f, 1e-4f) << "stopped";

    slider.SetSlideEnabled(true);  // keeps the last position: the next move counts in full
    t.engine().SetScreenSize(0, 1280);
    Play(t, "0 TouchMove 0 416 600\n");
    t.Step();
    EXPECT_NEAR(slider.TargetPositionX(), 1.0f, 1e-4f) << "no screen width, no step";
    EXPECT_TRUE(std::isfinite(slider.RawTargetX()));
}

class KeyboardClick : public ::testing::Test {
protected:
    // A button with a listening shortcut on its object; clicks are counted.
    KeyboardClickEvent& ListeningButton(const std::string& name, int& clicks) {
        rf::GameObject& o = motiontest::MakeObject(name);
        o.AddComponent<rf::Button>().onClick.AddListener([&clicks] { ++clicks; });
        auto& key = o.AddComponent<KeyboardClickEvent>();
        key.isListening = true;
        return key;
    }
    rf::test::TestEngine t;
};

// Held over frames, the key clicks once, in the frame of its release, every listening button;
// a non-interactable button (enabled or not, its own flag alone counts) and a component that
// is not listening do nothing.
TEST_F(KeyboardClick, ReleaseClicksEachListeningButtonOnce) {
    int first = 0, second = 0, locked = 0, deaf = 0, disabled = 0;
    ListeningButton("Close", first);
    ListeningButton("Back", second);
    ListeningButton("Locked", locked).GetComponent<rf::Button>()->interactable = false;
    ListeningButton("Deaf", deaf).isListening = false;
    ListeningButton("Disabled", disabled).GetComponent<rf::Button>()->SetEnabled(false);
    Play(t, "0 KeyDown Escape\n4 KeyUp Escape\n");
    t.Step(4);
    EXPECT_EQ(first + second + locked + deaf + disabled, 0) << "held, not released";
    t.Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(deaf, 0);
    EXPECT_EQ(disabled, 1) << "a disabled but interactable button is clicked";
    t.Step(3);
    EXPECT_EQ(first, 1) << "once per release";
}

// Another key set in the scene; an object without a button warns once and nothing else.
TEST_F(KeyboardClick, OtherKeysAndAMissingButton) {
    t.LoadScene(R"({"objects": [
      {"name": "Space", "components": [{"type": "Button"},
          {"type": "KeyboardClickEvent", "isListening": true, "listeningKeycode": 32}]},
      {"name": "Bare", "components": [{"type": "KeyboardClickEvent", "isListening": true}]}]})");
    int clicks = 0;
    rf::GameObject::Find("Space")->GetComponent<rf::Button>()->onClick.AddListener(
        [&clicks] { ++clicks; });
    Play(t,
         "0 KeyDown Escape\n1 KeyUp Escape\n2 KeyDown Space\n3 KeyUp Space\n"
         "4 KeyDown Escape\n5 KeyUp Escape\n");
    t.Step(6);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(t.log().Count("[KeyboardClickEvent] 'Bare' has no Button to click"), 1);
}

}  // namespace
}  // namespace ringfall
