#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/audiofx/AudioFxTestSupport.h"
#include "game/audiofx/SoundButton.h"

namespace ringfall::test {
namespace {

using rf::GameObject;
using rf::Prefs;

// One button object for each type, and a second sound pair, as a menu and a settings panel would
// hold them.
std::string ButtonsScene(const std::vector<std::pair<std::string, int>>& buttons) {
    std::string objects;
    for (const auto& [name, type] : buttons) {
        if (!objects.empty()) objects += ",";
        objects += R"({"name": ")" + name + R"(", "components": [{"type": "Button"},
            {"type": "SoundButton", "buttonType": )" +
                   std::to_string(type) + "}]}";
    }
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           objects + "]}]}";
}

const std::vector<std::pair<std::string, int>> kAllButtons = {
    {"SoundOn", 0},     {"SoundOff", 1},     {"MusicOn", 2},      {"MusicOff", 3},
    {"VibrationOn", 4}, {"VibrationOff", 5}, {"PanelSoundOn", 0}, {"PanelSoundOff", 1},
};

class SoundButtonTest : public AudioFxTest {
protected:
    static GameObject& Object(const std::string& name) {
        for (SoundButton* b : SoundButton::ManagedButtons())
            if (b->GetGameObject().Name() == name) return b->GetGameObject();
        throw std::runtime_error("no button " + name);
    }
    static bool Shown(const std::string& name) { return Object(name).ActiveSelf(); }
    static void Click(const std::string& name) { Object(name).GetComponent<rf::Button>()->Click(); }
    // The names of the buttons shown, in scene order.
    static std::vector<std::string> ShownButtons() {
        std::vector<std::string> out;
        for (SoundButton* b : SoundButton::ManagedButtons())
            if (b->GetGameObject().ActiveSelf()) out.push_back(b->GetGameObject().Name());
        return out;
    }
};

TEST_F(SoundButtonTest, EachButtonShowsWhileItsSwitchIsInItsStateAndPairsStayInStep) {
    AudioManager::Init();
    t.LoadScene(ButtonsScene(kAllButtons));
    t.Step();
    EXPECT_EQ(ShownButtons(),
              (std::vector<std::string>{"SoundOff", "MusicOff", "VibrationOff", "PanelSoundOff"}))
        << "a fresh install shows every switch off";

    AudioManager::EnableAllAudioEffects();
    EXPECT_EQ(ShownButtons(),
              (std::vector<std::string>{"SoundOn", "MusicOn", "VibrationOn", "PanelSoundOn"}));

    struct Case {
        const char* click;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"SoundOn", {"SoundOff", "MusicOn", "VibrationOn", "PanelSoundOff"}},
        {"PanelSoundOff", {"SoundOn", "MusicOn", "VibrationOn", "PanelSoundOn"}},
        {"MusicOn", {"SoundOn", "MusicOff", "VibrationOn", "PanelSoundOn"}},
        {"MusicOff", {"SoundOn", "MusicOn", "VibrationOn", "PanelSoundOn"}},
        {"VibrationOn", {"SoundOn", "MusicOn", "VibrationOff", "PanelSoundOn"}},
        {"VibrationOff", {"SoundOn", "MusicOn", "VibrationOn", "PanelSoundOn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        Click(c.click);
        EXPECT_EQ(ShownButtons(), c.shown);
    }
    EXPECT_EQ(Prefs::GetFloat("Default:SoundVoice", -5), 1.0f);
}

TEST_F(SoundButtonTest, OnlyLiveButtonsAreRefreshedAndLaterOnesStartRight) {
    AudioManager::Init();
    rf::Scene& first = t.LoadScene(ButtonsScene({{"SoundOn", 0}, {"SoundOff", 1}}), "First");
    t.Step();
    rf::SceneManager::UnloadScene(first.Name());
    t.Step();
    EXPECT_TRUE(SoundButton::ManagedButtons().empty());
    AudioManager::ToggleSound();  // refreshes nothing that is gone

    t.LoadScene(ButtonsScene({{"SoundOn", 0}, {"SoundOff", 1}, {"Odd", 9}}), "Second");
    t.Step();
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"SoundOn", "Odd"}));
    Click("Odd");
    EXPECT_TRUE(AudioManager::IsSoundOn()) << "a type outside the list does nothing";
    Object("Odd").SetActive(false);
    SoundButton::UpdateManagedSoundButtons();
    EXPECT_FALSE(Shown("Odd")) << "and is never shown or hidden";
}

TEST_F(SoundButtonTest, AClickBeforeInitStoresTheSwitch) {
    t.LoadScene(ButtonsScene({{"MusicOn", 2}, {"MusicOff", 3}}));
    t.Step();
    Click("MusicOff");
    EXPECT_EQ(Prefs::GetFloat("Default:MusicVoice", -5), 1.0f);
    EXPECT_TRUE(Shown("MusicOn"));
    EXPECT_FALSE(Shown("MusicOff"));
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 0);
}

TEST_F(SoundButtonTest, AButtonWithoutAControlIsReported) {
    t.LoadScene(R"({"objects": [{"name": "Bare", "components": [{"type": "SoundButton"}]}]})");
    t.Step();
    EXPECT_TRUE(t.log().Contains("SoundButton on 'Bare' has no Button"));
}

}  // namespace
}  // namespace ringfall::test
