/*
 * Turns a term into the text an object shows. OnLocalize is where each text is made: it translates
 * the term, lets a LocalizationParams component fill the "{name}" places, stores the result and
 * passes it on. SetTerm, OnEnable, the language listener and SetParameterValue all lead to it, and
 * all but OnEnable first check that the component is active and enabled.
 */
#include "engine/platform/LocalizeComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"

namespace rf {

void LocalizationParameter::Describe(RecordBuilder<LocalizationParameter>& b) {
    b.Field("name", &LocalizationParameter::name);
    b.Field("value", &LocalizationParameter::value);
    b.Field("localize", &LocalizationParameter::localize);
}

RF_COMPONENT(Localize) {
    t.Field("term", &Localize::term);
    t.Field("setObjectText", &Localize::setObjectText);
    t.Field("onLocalize", &Localize::onLocalize);
    t.Method("SetTerm", &Localize::SetTerm);
    t.Method("OnLocalize", &Localize::OnLocalize);
}

RF_COMPONENT(LocalizationParams) {
    t.Field("parameters", &LocalizationParams::parameters);
}

void Localize::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    // While the component is inactive only the term is stored; OnEnable shows it later.
    if (IsActiveAndEnabled()) OnLocalize();
}

void Localize::OnEnable() {
    if (PlatformSystem* platform = PlatformSystem::TryGet()) {
        // The callback goes through a Ref and tests it for null, so it does not rely on a captured
        // this.
        Ref<Localize> self(this);
        listener_ = platform->GetLocalization().AddLanguageListener([self] {
            if (Localize* l = self.Get(); l != nullptr && l->IsActiveAndEnabled()) l->OnLocalize();
        });
    }
    OnLocalize();
}

void Localize::OnDisable() {
    // 0 means no listener, as when no platform system was running at OnEnable.
    if (listener_ == 0) return;
    if (PlatformSystem* platform = PlatformSystem::TryGet())
        platform->GetLocalization().RemoveLanguageListener(listener_);
    listener_ = 0;
}

void Localize::OnLocalize() {
    if (term.empty()) return;
    std::string shown = term;
    PlatformSystem* platform = PlatformSystem::TryGet();
    // Without a platform system, or when the translation is missing or empty, the term itself
    // stays as the text.
    if (platform != nullptr)
        if (std::optional<std::string> translated = platform->GetLocalization().Translate(term);
            translated && !translated->empty())
            shown = std::move(*translated);
    if (const auto* params = GetComponent<LocalizationParams>())
        shown = ApplyParameters(
            shown, [params](std::string_view name) { return params->ParameterText(name); });
    // Stored before the message and the event go out, so a handler that calls Text() reads the new
    // text.
    text_ = shown;
    if (setObjectText) GetGameObject().SendMessage(kTextOperation, Value(shown));
    onLocalize.Invoke(shown);
}

void LocalizationParams::SetParameterValue(std::string_view name, std::string value,
                                           bool localize) {
    auto it = std::find_if(parameters.begin(), parameters.end(),
                           [&](const LocalizationParameter& p) { return p.name == name; });
    // A known name is replaced where it stands, its localize flag included, so the order of the
    // list is kept.
    if (it == parameters.end())
        parameters.push_back({std::string(name), std::move(value), localize});
    else
        *it = {std::string(name), std::move(value), localize};
    if (auto* localizeText = GetComponent<Localize>();
        localizeText != nullptr && localizeText->IsActiveAndEnabled())
        localizeText->OnLocalize();
}

std::optional<std::string> LocalizationParams::ParameterText(std::string_view name) const {
    for (const LocalizationParameter& p : parameters) {
        // The first entry with the name decides; a later duplicate is not looked at.
        if (p.name != name) continue;
        if (p.localize)
            if (PlatformSystem* platform = PlatformSystem::TryGet())
                if (auto translated = platform->GetLocalization().Translate(p.value);
                    translated && !translated->empty())
                    return translated;
        return p.value;
    }
    return std::nullopt;
}

}  // namespace rf
