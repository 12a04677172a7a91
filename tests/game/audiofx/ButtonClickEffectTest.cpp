/*
 * Clicks a scene button that carries a click effect, then looks at the audio pool and the recorded
 * haptic calls to see what came of it. Load builds the scene from JSON and steps one frame before
 * it hands back the object to click. The sound and vibration switches are static state on
 * AudioManager, so the tests set them before loading.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/audiofx/AudioFxTestSupport.h"
#include "game/audiofx/ButtonClickEffect.h"

namespace ringfall::test {
namespace {

class ButtonClickEffectTest : public AudioFxTest {
protected:
    void SetUp() override {
        AudioFxTest::SetUp();
        AudioManager::Init();
    }
    // A button with a click effect, under a canvas; extra fields go into the effect.
    rf::GameObject& Load(const std::string& fields, bool withButton = true) {
        t.LoadScene(
            std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Play", "components": [)") +
            (withButton ? R"({"type": "Button"}, )" : "") +
            R"({"type": "ButtonClickEffect", "effectClip": "sounds/click")" + fields + "}]}]}]}");
        t.Step();
        return *rf::GameObject::Find("Play");
    }
    // The pool may still be empty when no sound was asked for, so its size is checked before slot
    // 0 is read.
    bool SoundPlays() { return PoolSize() > 0 && Pooled(0).IsPlaying(); }
};

TEST_F(ButtonClickEffectTest, AClickPlaysItsSoundAndHapticAsTheSwitchesAllow) {
    struct Case {
        bool sound;
        bool vibration;
        bool impact;
        bool plays;
        std::vector<std::string> haptics;
    };
    // The sound follows its own switch alone, while the haptic needs both vibration and impact:
    // row three has vibration on but impact off, and expects no call.
    const std::vector<Case> cases = {
        {true, false, true, true, {}},
        {false, true, true, false, {"Impact:Heavy"}},
        {true, true, false, true, {}},
        {true, true, true, true, {"Impact:Heavy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", vibration " << c.vibration
                                        << ", impact " << c.impact);
        AudioManager::SetSoundVolume(c.sound ? 1.0f : 0.0f);
        AudioManager::SetVibrationOn(c.vibration);
        haptics.Clear();
        rf::GameObject& play =
            Load(std::string(R"(, "impactFeedback": "Heavy", "enableTapicImpact": )") +
                 (c.impact ? "true" : "false"));
        play.GetComponent<rf::Button>()->Click();
        EXPECT_EQ(SoundPlays(), c.plays);
        EXPECT_EQ(haptics.Calls(), c.haptics);
        // The parent is the canvas, so the whole scene goes before the next case looks up "Play"
        // by name again.
        rf::Destroy(play.Parent());
        AudioManager::SetSoundVolume(0.0f);  // stops what played
        t.Step();
    }
}

TEST_F(ButtonClickEffectTest, ScenesCanSendTheClickWithoutAButton) {
    AudioManager::EnableAllAudioEffects();
    rf::GameObject& play = Load(R"(, "volume": 0.5)", false);
    EXPECT_FALSE(SoundPlays());
    EXPECT_EQ(play.SendMessage("SendOnClickEvent"), 1);
    EXPECT_TRUE(SoundPlays());
}

TEST_F(ButtonClickEffectTest, ARemovedEffectNoLongerListens) {
    AudioManager::EnableAllAudioEffects();
    rf::GameObject& play = Load("");
    rf::Destroy(play.GetComponent<ButtonClickEffect>());
    t.Step();
    play.GetComponent<rf::Button>()->Click();
    // An empty pool is a stronger check than a silent one: the click did not even take a source.
    EXPECT_EQ(PoolSize(), 0u);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 0);
}

}  // namespace
}  // namespace ringfall::test
