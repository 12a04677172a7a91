#pragma once
// Pointing a text element at another localisation term, with named parameters.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/LocalizeComponents.h"

namespace ringfall {

/// Named parameter values, in the order they are applied.
using LocalizedParameters = std::vector<std::pair<std::string, rf::Value>>;

/// Operations on a text element (any component of the text's object) and its localisation
/// components.
class TextLocalizeExtensions {
public:
    /// The text's localize component, or nullptr.
    static rf::Localize* GetLocalize(const rf::Component& text);
    /// The text's localisation-parameters component, or nullptr.
    static rf::LocalizationParams* GetLocalizationParams(const rf::Component& text);
    /// Sets the term; false when the text has no localize component.
    static bool SetLocalizedTerm(const rf::Component& text, const std::string& term);
    /// Sets the term, then each parameter in order (value as text, localise flag on); false,
    /// changing nothing, when either component is missing.
    static bool SetLocalizedTerm(const rf::Component& text, const std::string& term,
                                 const LocalizedParameters& parameters);
    /// The same with one parameter.
    static bool SetLocalizedTerm(const rf::Component& text, const std::string& term,
                                 const std::string& parameterName, const rf::Value& value);
    /// Sets one parameter (value as text, localise flag on) when the text has a parameters
    /// component; otherwise nothing.
    static void SetLocalizedParameter(const rf::Component& text, const std::string& parameterName,
                                      const rf::Value& value);
    /// The text form of a parameter value ("" for none, true/false, decimal numbers).
    static std::string ValueText(const rf::Value& value);
};

}  // namespace ringfall
