/*
 * Decodes, encodes, repairs and measures UTF-8. The reading functions share one sequence check, so
 * they agree on which bytes are malformed. Each walk steps over a whole sequence or a single bad
 * byte, so it moves forward every time and ends exactly at the end of the text.
 */
#include "engine/core/Utf8.h"

namespace rf {
namespace {

// The sequence at i with its code point, or 0 when it is malformed.
size_t Sequence(std::string_view s, size_t i, char32_t& codePoint) {
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        codePoint = c;
        return 1;
    }
    size_t n;
    char32_t cp;
    // The high bits of the lead byte give the length, the rest the first bits of the value. For C3
    // AB, the lead leaves 3 and the next byte adds six bits: 3 * 64 + 0x2B = U+00EB.
    if ((c & 0xE0) == 0xC0) {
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
    // Comparing with the bytes left cannot overflow, since i is already known to be below the
    // size.
    if (n > s.size() - i) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects values that fit a shorter form: C0 80 would decode to 0, which belongs in one byte.
    // The output stays untouched on failure.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    codePoint = cp;
    return n;
}

// Bytes to step over at i: the sequence, or the one malformed byte.
size_t Step(std::string_view s, size_t i) {
    const size_t n = Utf8SequenceLength(s, i);
    return n == 0 ? 1 : n;
}

}  // namespace

size_t Utf8SequenceLength(std::string_view utf8, size_t at) {
    char32_t ignored = 0;
    return Sequence(utf8, at, ignored);
}

size_t DecodeCodePoint(std::string_view utf8, size_t at, char32_t& codePoint) {
    const size_t n = Sequence(utf8, at, codePoint);
    if (n == 0) codePoint = kReplacementCharacter;
    return n == 0 ? 1 : n;
}

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    // An upper bound: each code point takes at least one byte.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        i += DecodeCodePoint(utf8, i, cp);
        out.push_back(cp);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00EB splits into 3 and 0x2B, giving C3 AB; the longer forms peel off six bits per
        // following byte in the same way.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string RepairUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0) {
            // One bad byte grows to three here, so the result can be longer than the reserved
            // size.
            AppendUtf8(out, kReplacementCharacter);
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = Step(utf8, i);
        // Four-byte sequences are exactly the code points past U+FFFF, which need a surrogate
        // pair.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

size_t CodePointCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) i += Step(utf8, i);
    return count;
}

size_t CodePointOffset(std::string_view utf8, size_t index) {
    size_t i = 0;
    // In "Zoë!" index 3 gives offset 4, because ë takes two bytes.
    for (size_t k = 0; k < index && i < utf8.size(); ++k) i += Step(utf8, i);
    return i;
}

}  // namespace rf
