/*
 * Looks terms up in the platform's localisation service and returns the caller's fallback when
 * there is no platform, no translation or an empty one.
 */
#include "game/common/TermTranslator.h"

#include "engine/platform/PlatformSystem.h"

namespace ringfall {

std::string TermTranslator::Translate(std::string_view term, std::string_view fallback) {
    rf::PlatformSystem* platform = rf::PlatformSystem::TryGet();
    if (!platform) return std::string(fallback);
    rf::TranslateOptions options;
    options.fixRightToLeft = true;
    options.maxLineLength = 0;
    options.keepNumbersInPlace = true;
    options.language.reset();
    auto text = platform->GetLocalization().Translate(term, options);
    // The presence test must stay first, because empty() reads through text.
    if (!text || text->empty()) return std::string(fallback);
    return *text;
}

std::string TermTranslator::Translate(std::string_view term) {
    return Translate(term, term);
}

}  // namespace ringfall
