#pragma once
// Stand-ins for engine services the shell uses that are not in the engine yet: the localisation
// tables, the screen dimming switch, the Android e-mail intent, and the
// slider and button of the interface layer. Each offers the few calls the shell needs, with the
// real service's names, so switching to the real one is a change of this file's users only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"

namespace ringfall {

/// The localisation tables: the current language's text of a term.
class AppTerms {
public:
    /// The term's text in the current language; none when the term is missing.
    static std::optional<std::string> Translate(std::string_view term);
    /// Replaces the current language's table (tests and start-up).
    static void SetTable(std::map<std::string, std::string, std::less<>> table);
};

/// Whether the screen may dim while the game runs.
enum class ScreenDimming { SystemSetting, Never };

/// The screen dimming switch of the device.
class AppScreen {
public:
    /// Sets whether the screen follows the system's dimming setting or never dims.
    static void SetDimming(ScreenDimming mode);
    /// The mode set last (the system's setting until something is set).
    static ScreenDimming Dimming();
    /// Every mode set in this run, in order.
    static const std::vector<ScreenDimming>& DimmingSets();
};

/// One e-mail compose intent as the Android side receives it.
struct EmailIntentRecord {
    std::string action;
    std::vector<std::string> recipients;
    std::string subject;
    std::string type;
};

/// The Android side's e-mail compose activity.
class AppAndroid {
public:
    /// Starts the compose activity; throws std::runtime_error where there is no Android side
    /// and the recording of intents is off.
    static void StartEmailActivity(const EmailIntentRecord& intent);
    /// Records intents instead of failing (tests).
    static void SetRecording(bool on);
    /// The intents started in this run, in order.
    static const std::vector<EmailIntentRecord>& EmailIntents();
};

/// A slider's value as the loading bar shows it (0 to 1).
class StandInSlider : public rf::Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    float value = 0.f;
    /// Sets the value, clamped to the range.
    void SetValue(float v);
};

/// Binds a text element to a localisation term.
class StandInLocalize : public rf::Component {
public:
    std::string term;
    /// Points the text at another term.
    void SetTerm(const std::string& newTerm) { term = newTerm; }
};

/// Named parameters of a localised text.
class StandInLocalizationParams : public rf::Component {
public:
    struct Parameter {
        std::string name;
        std::string value;
        bool localize = false;
    };
    std::vector<Parameter> parameters;
    /// Sets (or adds) a named parameter; localize asks for the value itself to be translated.
    void SetParameterValue(const std::string& name, const std::string& value, bool localize);
    /// The parameter of a name, or nullptr.
    const Parameter* Find(std::string_view name) const;
};

/// A button with a click event.
class StandInButton : public rf::Component {
public:
    /// Runs on each click.
    rf::BoundEvent<> onClick;
    /// Clicks the button.
    void Click() { onClick.Invoke(); }
};

}  // namespace ringfall
