/*
 * Forwards both checks unchanged to the engine's regex functions, so matching rules and pattern
 * errors come from there.
 */
#include "game/social/names/RegexValidator.h"

#include "engine/regex/Regex.h"

namespace ringfall {

bool RegexValidator::IsMatch(std::string_view input, std::string_view pattern) {
    return rf::IsMatch(input, pattern);
}

bool RegexValidator::IsFullMatch(std::string_view input, std::string_view pattern) {
    return rf::IsFullMatch(input, pattern);
}

}  // namespace ringfall
