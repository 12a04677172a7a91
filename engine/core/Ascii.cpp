/*
 * Applies the header's per-byte case rules to whole strings.
 */
#include "engine/core/Ascii.h"

namespace rf {

std::string AsciiLowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

std::string AsciiUppered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

bool AsciiEqualsNoCase(std::string_view a, std::string_view b) {
    // Case folding maps one byte to one byte, so different lengths cannot match and one index
    // serves both texts.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

}  // namespace rf
