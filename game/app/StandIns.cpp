#include "game/app/StandIns.h"

#include <algorithm>
#include <stdexcept>

#include "game/app/RunState.h"

namespace ringfall {

namespace {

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

}  // namespace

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
