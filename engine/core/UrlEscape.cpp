/*
 * Escapes text byte by byte, so a multi-byte character becomes several escapes.
 */
#include "engine/core/UrlEscape.h"

#include "engine/core/Ascii.h"
#include "engine/core/Hex.h"

namespace rf {
namespace {

bool StaysAsItIs(char c) {
    switch (c) {
        case '(':
        case ')':
        case '*':
        case '-':
        case '.':
        case '_':
        case '~':
            return true;
        default:
            return IsAsciiAlnum(c);
    }
}

}  // namespace

void AppendPercentEscaped(std::string& out, std::uint8_t byte) {
    out += '%';
    AppendHexByte(out, byte);
}

std::string UrlEscape(std::string_view text) {
    std::string out;
    // One byte gives at most three, so the string does not reallocate while it fills.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // A literal plus is not in the kept set and becomes "%2b", so it cannot be mistaken for an
        // escaped space.
        if (StaysAsItIs(c))
            out += c;
        else if (c == ' ')
            out += '+';
        else
            AppendPercentEscaped(out, static_cast<std::uint8_t>(c));
    }
    return out;
}

}  // namespace rf
