/*
 * Points a text at a term and hands named values to its parameters component, looking both
 * components up afresh on each call. The one-parameter overload wraps its pair in a list and takes
 * the list overload's path. Values become text in ValueText before they reach the component.
 */
#include "game/common/TextLocalizeExtensions.h"

#include <fmt/format.h>

namespace ringfall {

rf::Localize* TextLocalizeExtensions::GetLocalize(const rf::Component& text) {
    return text.GetComponent<rf::Localize>();
}

rf::LocalizationParams* TextLocalizeExtensions::GetLocalizationParams(const rf::Component& text) {
    return text.GetComponent<rf::LocalizationParams>();
}

bool TextLocalizeExtensions::SetLocalizedTerm(const rf::Component& text, const std::string& term) {
    rf::Localize* localize = GetLocalize(text);
    if (!localize) return false;
    localize->SetTerm(term);
    return true;
}

bool TextLocalizeExtensions::SetLocalizedTerm(const rf::Component& text, const std::string& term,
                                              const LocalizedParameters& parameters) {
    rf::Localize* localize = GetLocalize(text);
    rf::LocalizationParams* params = GetLocalizationParams(text);
    // Both components are checked before the first write, so a text that lacks one keeps its old
    // term instead of showing the new one with unfilled parameters.
    if (!localize || !params) return false;
    localize->SetTerm(term);
    // A name listed twice is set twice, in list order.
    for (const auto& [name, value] : parameters)
        params->SetParameterValue(name, ValueText(value), true);
    return true;
}

bool TextLocalizeExtensions::SetLocalizedTerm(const rf::Component& text, const std::string& term,
                                              const std::string& parameterName,
                                              const rf::Value& value) {
    return SetLocalizedTerm(text, term, LocalizedParameters{{parameterName, value}});
}

void TextLocalizeExtensions::SetLocalizedParameter(const rf::Component& text,
                                                   const std::string& parameterName,
                                                   const rf::Value& value) {
    if (rf::LocalizationParams* params = GetLocalizationParams(text))
        params->SetParameterValue(parameterName, ValueText(value), true);
}

std::string TextLocalizeExtensions::ValueText(const rf::Value& value) {
    // std::visit needs a matching overload for every type that rf::Value can hold.
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        // Without this overload a bool would be promoted to int and come out as "1" or "0".
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // "{}" writes the shortest text that reads back as the same float: 0.1f gives "0.1", where
        // std::to_string gives "0.100000".
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const rf::JsonObject& o) const { return o.value.dump(); }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace ringfall
