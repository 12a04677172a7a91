#pragma once
// Components that put localised texts on text objects: Localize binds an object's text to a
// term; LocalizationParams holds named values that the text's "{name}" places take.

#include "engine/core/Component.h"
#include "engine/core/scene/BoundEvent.h"
#include "engine/core/scene/Reflection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// Binds the text of its object to a localisation term. On enable, on every change of the
/// language and when its term or parameters change, it sends the term's translation (the term
/// itself when the language has no text for it) to the object's text operation by name and to
/// its onLocalize bindings.
class Localize : public Component {
public:
    /// The operation the text reaches the object's text component through.
    static constexpr std::string_view kTextOperation = "SetText";

    /// The term shown; empty shows nothing.
    std::string term;
    /// Send the text to the object's text operation (kTextOperation).
    bool setObjectText = true;
    /// Raised with each new text.
    BoundEvent<std::string> onLocalize;

    /// Sets the term and shows its text.
    void SetTerm(std::string newTerm);
    /// The term set.
    const std::string& Term() const { return term; }
    /// Shows the current text again (after a change of language or parameters).
    void OnLocalize();
    /// The text shown last; none before the first.
    const std::optional<std::string>& Text() const { return text_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<std::string> text_;
    int listener_ = 0;
};

/// One named value of a localised text.
struct LocalizationParameter {
    /// The name its "{name}" places use.
    std::string name;
    /// The value shown.
    std::string value;
    /// Take the value as a term and show its translation when it has one.
    bool localize = false;

    /// Its fields in scene files.
    static void Describe(RecordBuilder<LocalizationParameter>& b);
};

/// Named values for the localised text of its object: "{name}" in the text becomes the value.
class LocalizationParams : public Component {
public:
    /// The parameters, in the order they were set.
    std::vector<LocalizationParameter> parameters;

    /// Sets (or adds) a parameter and refreshes the object's localised text.
    void SetParameterValue(std::string_view name, std::string value, bool localize = true);
    /// The text of a parameter as shown (translated when so marked), or none when unset.
    std::optional<std::string> ParameterText(std::string_view name) const;
};

}  // namespace rf
