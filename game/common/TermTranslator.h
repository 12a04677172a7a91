#pragma once
// Texts of localisation terms, with a fallback.

#include <string>
#include <string_view>

namespace ringfall {

/// Turns localisation terms into texts of the current language.
class TermTranslator {
public:
    /// The term's translation (right-to-left scripts fixed for display, parameters not applied);
    /// the fallback when the term is missing or its translation is empty.
    static std::string Translate(std::string_view term, std::string_view fallback);
    /// The same with the term itself as fallback, so an untranslated term shows its own name.
    static std::string Translate(std::string_view term);
};

}  // namespace ringfall
