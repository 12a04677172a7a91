/*
 * Walks UTF-8 text sequence by sequence, with SequenceLength deciding what is well formed. The
 * public functions step one byte over whatever it rejects, so their loops end for any input and
 * their counts and offsets agree.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace rf {
namespace {

// Length of the UTF-8 sequence at i, or 0 when it is malformed.
size_t SequenceLength(std::string_view s, size_t i, uint32_t* codePoint = nullptr) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
        if (codePoint) *codePoint = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the text
    // is rejected without reading past it.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    if (codePoint) *codePoint = cp;
    return n;
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(utf8, i);
        // Only four-byte sequences lie beyond U+FFFF and need a surrogate pair.
        units += n == 4 ? 2 : 1;
        i += n == 0 ? 1 : n;
    }
    return units;
}

size_t CodePointCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) {
        const size_t n = SequenceLength(utf8, i);
        i += n == 0 ? 1 : n;
    }
    return count;
}

size_t DecodeCodePoint(std::string_view utf8, size_t at, char32_t& codePoint) {
    uint32_t cp = 0;
    // A position at or past the end also gives U+FFFD and one byte.
    const size_t n = at < utf8.size() ? SequenceLength(utf8, at, &cp) : 0;
    codePoint = n == 0 ? U'\uFFFD' : static_cast<char32_t>(cp);
    return n == 0 ? 1 : n;
}

size_t CodePointOffset(std::string_view utf8, size_t index) {
    size_t i = 0;
    for (size_t k = 0; k < index && i < utf8.size(); ++k) {
        const size_t n = SequenceLength(utf8, i);
        i += n == 0 ? 1 : n;
    }
    return i;
}

}  // namespace rf
