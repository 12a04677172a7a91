/*
 * Looks a term up in AppTerms and returns the fallback when the text is missing or empty; without
 * a given fallback, the term itself is returned.
 */
#include "game/app/TermTranslator.h"

#include "game/app/StandIns.h"

namespace ringfall {

std::string TermTranslator::Translate(std::string_view term, std::string_view fallback) {
    auto text = AppTerms::Translate(term);
    if (!text || text->empty()) return std::string(fallback);
    return *text;
}

std::string TermTranslator::Translate(std::string_view term) {
    return Translate(term, term);
}

}  // namespace ringfall
