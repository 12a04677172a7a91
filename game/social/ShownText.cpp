/*
 * Turns raw UTF-8 into text fit for display: bytes become code points, control and direction marks
 * are dropped, blanks are trimmed at both ends, and a limit in code points is applied before
 * encoding back. CleanName simply cuts, whereas ShownText marks a cut with an ellipsis and breaks
 * up rich-text tags.
 */
#include "game/social/ShownText.h"

#include <algorithm>
#include <vector>

namespace ringfall {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A word joiner after "<" keeps the rich-text reader from seeing a tag; it draws nothing.
constexpr char32_t kTagBreak = 0x2060;
constexpr char32_t kEllipsis = 0x2026;

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte gives the length: 0xE2 >> 4 is 14, so three bytes. A stray continuation
        // byte such as 0x80 matches no pattern and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for E2 80 A6 it leaves 2, and the loop then
        // builds 0x80 and finally 0x2026.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by length, these minimums reject overlong forms: C0 AF decodes to 0x2F, below
        // 0x80. Only one byte is skipped on an error, so a valid character right after it
        // survives.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool IsDropped(char32_t cp) {
    // Tabs and newlines fall in the first range, so words on two lines join with no blank.
    // Dropping kTagBreak leaves ShownText as its only source.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == kTagBreak ||
           cp == 0xFEFF;
}

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == 0xA0 || cp == 0x3000;
}

// The code points that stay, trimmed: [begin, end) of kept.
struct Kept {
    std::vector<char32_t> kept;
    std::size_t begin = 0, end = 0;
};

Kept KeepAndTrim(std::string_view raw) {
    Kept k;
    for (char32_t cp : Decode(raw))
        if (!IsDropped(cp)) k.kept.push_back(cp);
    k.end = k.kept.size();
    while (k.begin < k.end && IsSpace(k.kept[k.begin])) ++k.begin;
    while (k.end > k.begin && IsSpace(k.kept[k.end - 1])) --k.end;
    return k;
}

}  // namespace

std::string CleanName(std::string_view raw, std::size_t maxCodePoints) {
    Kept k = KeepAndTrim(raw);
    std::size_t end = std::min(k.end, k.begin + maxCodePoints);
    // A cut may leave blanks at the end.
    while (end > k.begin && IsSpace(k.kept[end - 1])) --end;
    std::string out;
    for (std::size_t i = k.begin; i < end; ++i) Encode(k.kept[i], out);
    return out;
}

std::string ShownText(std::string_view raw, std::size_t maxCodePoints) {
    Kept k = KeepAndTrim(raw);
    const std::vector<char32_t>& kept = k.kept;
    std::size_t begin = k.begin, end = k.end;
    bool cut = end - begin > maxCodePoints;
    // One place is reserved for the ellipsis: with a limit of 5, eight code points become four
    // plus the ellipsis. A limit of 0 gives an empty string.
    if (cut) end = begin + (maxCodePoints > 0 ? maxCodePoints - 1 : 0);
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        Encode(kept[i], out);
        // Added after the limit was applied, so these joiners do not count towards it.
        if (kept[i] == '<') Encode(kTagBreak, out);
    }
    if (cut && maxCodePoints > 0) Encode(kEllipsis, out);
    return out;
}

}  // namespace ringfall
