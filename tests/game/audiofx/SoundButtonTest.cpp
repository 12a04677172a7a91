/*
 * Checks the buttons that show and flip the sound, music and vibration switches, from a click
 * through the stored setting to which buttons are visible. Most tests load a generated canvas of
 * buttons, change a switch by a click or through AudioManager, and compare the names of the active
 * buttons with a list. Visibility is read from SoundButton's managed list, which buttons join when
 * their scene runs and leave when it is unloaded, so a Step follows each load and unload. The last
 * test measures the game's own switch template in each language.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/LocalizeComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audiofx/AudioFxTestSupport.h"
#include "game/audiofx/SoundButton.h"

namespace ringfall::test {
namespace {

using rf::GameObject;
using rf::Prefs;

// One button object for each type, and a second sound pair, as a menu and a settings panel would
// hold them.
std::string ButtonsScene(const std::vector<std::pair<std::string, int>>& buttons) {
    // The type is written as given, so a test can also ask for a number that stands for no switch,
    // such as 9.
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

// An even type shows while its switch is on and the odd one after it while that switch is off.
// Types 0 and 1 appear twice, so a change made through one sound pair must also reach the other.
const std::vector<std::pair<std::string, int>> kAllButtons = {
    {"SoundOn", 0},     {"SoundOff", 1},     {"MusicOn", 2},      {"MusicOff", 3},
    {"VibrationOn", 4}, {"VibrationOff", 5}, {"PanelSoundOn", 0}, {"PanelSoundOff", 1},
};

class SoundButtonTest : public AudioFxTest {
protected:
    // Searches the managed list because it also holds hidden buttons, which the checks for a
    // button not being shown depend on. An unknown name throws, so a misspelt one fails the test
    // instead of giving a null object.
    static GameObject& Object(const std::string& name) {
        for (SoundButton* b : SoundButton::ManagedButtons())
            if (b->GetGameObject().Name() == name) return b->GetGameObject();
        throw std::runtime_error("no button " + name);
    }
    static bool Shown(const std::string& name) { return Object(name).ActiveSelf(); }
    // Goes through the Button component, so the handler that SoundButton attached runs as it would
    // for a player's click.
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

    // The buttons are compared without a Step in between: a change of switch must refresh them at
    // once, not on the next frame.
    AudioManager::EnableAllAudioEffects();
    EXPECT_EQ(ShownButtons(),
              (std::vector<std::string>{"SoundOn", "MusicOn", "VibrationOn", "PanelSoundOn"}));

    struct Case {
        const char* click;
        std::vector<std::string> shown;
    };
    // The cases run in order and each starts from the state the last one left. A button is named
    // after the state it shows, so clicking it gives the opposite: "SoundOn" turns sound off in
    // both pairs, then "PanelSoundOff" turns it on again in both.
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
    // The fallback of -5 is a value no switch stores, so a missing key cannot pass for a setting.
    // 1 is the "on" left by the click on "PanelSoundOff".
    EXPECT_EQ(Prefs::GetFloat("Default:SoundVoice", -5), 1.0f);
}

TEST_F(SoundButtonTest, OnlyLiveButtonsAreRefreshedAndLaterOnesStartRight) {
    AudioManager::Init();
    rf::Scene& first = t.LoadScene(ButtonsScene({{"SoundOn", 0}, {"SoundOff", 1}}), "First");
    t.Step();
    rf::SceneManager::UnloadScene(first.Name());
    t.Step();
    EXPECT_TRUE(SoundButton::ManagedButtons().empty());
    // Sound was off, so this turns it on while no button exists; the buttons of the next scene
    // must read that state when they start.
    AudioManager::ToggleSound();  // refreshes nothing that is gone

    t.LoadScene(ButtonsScene({{"SoundOn", 0}, {"SoundOff", 1}, {"Odd", 9}}), "Second");
    t.Step();
    // "Odd" is listed because it stays as the scene made it, active, not because a switch turned
    // it on.
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"SoundOn", "Odd"}));
    Click("Odd");
    EXPECT_TRUE(AudioManager::IsSoundOn()) << "a type outside the list does nothing";
    // Hidden by hand, since a refresh that wrongly handled type 9 by showing it would go unnoticed
    // while it was active.
    Object("Odd").SetActive(false);
    SoundButton::UpdateManagedSoundButtons();
    EXPECT_FALSE(Shown("Odd")) << "and is never shown or hidden";
}

TEST_F(SoundButtonTest, AClickBeforeInitStoresTheSwitch) {
    // Init is left out on purpose here. Music starts off, so "MusicOff" is the visible button, and
    // its click has to store 1, swap the pair and log no exception.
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

// The game's own switches (template ui/SoundSwitches) in a canvas scaled as the main game's: in
// both states and in every language of the game's tables, each switch shows its one word, which
// fits its label's rectangle inside the switch, and its knob stands at the "off" (left) or "on"
// (right) end of its track, which is coloured by the state.
TEST_F(SoundButtonTest, TheGamesSwitchesReadAsSwitchesWithLabelsThatFitInEveryLanguage) {
    AudioManager::Init();
    t.LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "screenMatchMode": "Expand", "referenceResolution": [720, 1280]}],
        "children": [{"template": "templates/ui/SoundSwitches"}]}]})");
    t.Step();
    rf::Localization& localization = rf::PlatformSystem::Get().GetLocalization();
    const std::vector<std::string> languages = localization.Languages();
    ASSERT_GE(languages.size(), 4u);
    std::map<bool, std::set<std::vector<float>>> trackColours;  // by state
    // Off has to come first: it is the state of a fresh install, and the loop only ever turns the
    // switches on.
    for (bool on : {false, true}) {
        if (on) AudioManager::EnableAllAudioEffects();
        for (const std::string& language : languages) {
            SCOPED_TRACE(language + (on ? ", on" : ", off"));
            ASSERT_TRUE(localization.SetCurrentLanguage(language));
            // The labels are measured after a frame has passed, so that text and layout have taken
            // up the new language.
            t.Step();
            int shown = 0;
            for (SoundButton* button : SoundButton::ManagedButtons()) {
                rf::GameObject& o = button->GetGameObject();
                if (!o.ActiveSelf()) continue;
                ++shown;
                // Ties the name to the state: with the switches on, only objects whose names end
                // in "On" may be visible, and with them off none of those.
                EXPECT_EQ(o.Name().ends_with("On"), on) << o.Name();
                const rf::Rect panel = o.GetComponent<rf::RectTransform>()->ScreenBounds();
                rf::Transform* labelAt = o.GetTransform().Find("Label");
                rf::Transform* trackAt = o.GetTransform().Find("Track");
                ASSERT_TRUE(labelAt && trackAt && trackAt->Find("Knob")) << o.Name();
                rf::Transform& label = *labelAt;
                auto* text = label.GetGameObject().GetComponent<rf::UiText>();
                const std::string& term = label.GetGameObject().GetComponent<rf::Localize>()->term;
                // The expected word comes from this language's own table; at() throws if the term
                // is missing there, so text borrowed from another language does not pass.
                EXPECT_EQ(text->GetText(), localization.Table(language)->terms.at(term));
                auto* labelRect = label.GetGameObject().GetComponent<rf::RectTransform>();
                const glm::vec2 size = text->PreferredSize();
                EXPECT_LE(size.x, labelRect->Size().x) << text->GetText();
                EXPECT_LE(size.y, labelRect->Size().y) << text->GetText();
                const rf::Rect area = labelRect->ScreenBounds();
                // The rectangles are upright, so having two opposite corners inside means the
                // whole label is inside. The knob and its track are checked the same way.
                EXPECT_TRUE(panel.Contains(area.Min()) && panel.Contains(area.Max()));

                rf::Transform& track = *trackAt;
                const rf::Rect trackArea =
                    track.GetGameObject().GetComponent<rf::RectTransform>()->ScreenBounds();
                const rf::Rect knob = track.Find("Knob")
                                          ->GetGameObject()
                                          .GetComponent<rf::RectTransform>()
                                          ->ScreenBounds();
                EXPECT_TRUE(trackArea.Contains(knob.Min()) && trackArea.Contains(knob.Max()));
                EXPECT_EQ(knob.Center().x > trackArea.Center().x, on);
                EXPECT_FALSE(area.Contains(knob.Center())) << "the knob stays clear of the label";
                const rf::Color c = track.GetGameObject().GetComponent<rf::UiImage>()->color;
                // A set keeps equal colours once, so one entry per state at the end means that all
                // switches agreed in all languages. Alpha is not compared.
                trackColours[on].insert({c.r, c.g, c.b});
            }
            // One button of each pair is visible. Without this count, a scene with no visible
            // switches would skip every check above and pass.
            EXPECT_EQ(shown, 3);
        }
    }
    // One track colour for each state, and not the same one.
    ASSERT_EQ(trackColours[false].size(), 1u);
    ASSERT_EQ(trackColours[true].size(), 1u);
    // The size checks before this stop the test on an empty set, so both begin() iterators can be
    // dereferenced.
    EXPECT_NE(*trackColours[false].begin(), *trackColours[true].begin());
}

}  // namespace
}  // namespace ringfall::test
