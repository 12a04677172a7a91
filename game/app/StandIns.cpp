#include "game/app/StandIns.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "game/app/RunState.h"

namespace ringfall {

namespace {

struct PrefsState {
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
};

struct TermsState {
    std::map<std::string, std::string, std::less<>> table;
};

struct ScreenState {
    ScreenDimming mode = ScreenDimming::SystemSetting;
    std::vector<ScreenDimming> sets;
};

struct AndroidState {
    bool recording = false;
    std::vector<EmailIntentRecord> intents;
};

template <class V>
const V* Stored(std::string_view key) {
    auto& values = RunState::Of<PrefsState>().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<V>(&it->second);
}

}  // namespace

int AppPrefs::GetInt(std::string_view key, int fallback) {
    const int* v = Stored<int>(key);
    return v ? *v : fallback;
}
void AppPrefs::SetInt(std::string_view key, int value) {
    RunState::Of<PrefsState>().values[std::string(key)] = value;
}
float AppPrefs::GetFloat(std::string_view key, float fallback) {
    const float* v = Stored<float>(key);
    return v ? *v : fallback;
}
void AppPrefs::SetFloat(std::string_view key, float value) {
    RunState::Of<PrefsState>().values[std::string(key)] = value;
}
std::string AppPrefs::GetString(std::string_view key, std::string_view fallback) {
    const std::string* v = Stored<std::string>(key);
    return v ? *v : std::string(fallback);
}
void AppPrefs::SetString(std::string_view key, std::string_view value) {
    RunState::Of<PrefsState>().values[std::string(key)] = std::string(value);
}
bool AppPrefs::HasKey(std::string_view key) {
    auto& values = RunState::Of<PrefsState>().values;
    return values.find(key) != values.end();
}
void AppPrefs::DeleteKey(std::string_view key) {
    auto& values = RunState::Of<PrefsState>().values;
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}
void AppPrefs::DeleteAll() {
    RunState::Of<PrefsState>().values.clear();
}

std::optional<std::string> AppTerms::Translate(std::string_view term) {
    auto& table = RunState::Of<TermsState>().table;
    auto it = table.find(term);
    if (it == table.end()) return std::nullopt;
    return it->second;
}
void AppTerms::SetTable(std::map<std::string, std::string, std::less<>> table) {
    RunState::Of<TermsState>().table = std::move(table);
}

void AppScreen::SetDimming(ScreenDimming mode) {
    auto& s = RunState::Of<ScreenState>();
    s.mode = mode;
    s.sets.push_back(mode);
}
ScreenDimming AppScreen::Dimming() {
    return RunState::Of<ScreenState>().mode;
}
const std::vector<ScreenDimming>& AppScreen::DimmingSets() {
    return RunState::Of<ScreenState>().sets;
}

void AppAndroid::StartEmailActivity(const EmailIntentRecord& intent) {
    auto& s = RunState::Of<AndroidState>();
    if (!s.recording) throw std::runtime_error("There is no Android side on this platform");
    s.intents.push_back(intent);
}
void AppAndroid::SetRecording(bool on) {
    RunState::Of<AndroidState>().recording = on;
}
const std::vector<EmailIntentRecord>& AppAndroid::EmailIntents() {
    return RunState::Of<AndroidState>().intents;
}

void StandInSlider::SetValue(float v) {
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void StandInLocalizationParams::SetParameterValue(const std::string& name, const std::string& value,
                                                  bool localize) {
    for (auto& p : parameters)
        if (p.name == name) {
            p.value = value;
            p.localize = localize;
            return;
        }
    parameters.push_back({name, value, localize});
}

const StandInLocalizationParams::Parameter* StandInLocalizationParams::Find(
    std::string_view name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

RF_COMPONENT(StandInLocalize) {
    t.Field("term", &StandInLocalize::term);
}

RF_COMPONENT(StandInLocalizationParams) {}

RF_COMPONENT(StandInSlider) {
    t.Field("minValue", &StandInSlider::minValue);
    t.Field("maxValue", &StandInSlider::maxValue);
    t.Field("value", &StandInSlider::value);
}

RF_COMPONENT(StandInButton) {
    t.Field("onClick", &StandInButton::onClick);
    t.Method("Click", &StandInButton::Click);
}

}  // namespace ringfall
