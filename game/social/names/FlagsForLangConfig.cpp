/*
 * Draws flag entries at random and remembers the last index in the component, so callers sharing a
 * table also share its rule against repeats.
 */
#include "game/social/names/FlagsForLangConfig.h"

#include "engine/core/scene/FieldTraits.h"
#include "game/common/RandomExtensions.h"

namespace ringfall {

RF_COMPONENT(FlagsForLangConfig) {
    t.Field("flags", &FlagsForLangConfig::flags);
}

void FlagsForLangConfig::FlagForLang::Describe(rf::RecordBuilder<FlagForLang>& b) {
    b.Field("lang", &FlagForLang::lang);
    b.Field("country", &FlagForLang::country);
    b.Field("flag", &FlagForLang::flag);
}

FlagsForLangConfig::FlagForLang FlagsForLangConfig::Random() {
    if (flags.empty()) return FlagForLang{};
    const int n = int(flags.size());
    int i = RandomExtensions::RandomRange(0, n);
    // A repeat moves on to the next entry, wrapping at the end: with n = 3 and lastIndex = 2,
    // drawing 2 gives (2 + 1) % 3 = 0. A single entry stays at 0.
    if (i == lastIndex) i = (i + 1) % n;
    lastIndex = i;
    return flags[std::size_t(i)];
}

}  // namespace ringfall
