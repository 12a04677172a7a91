/*
 * Filters text by code point and rebuilds it as UTF-8. Both public functions start with
 * KeepAndTrim, which drops unwanted characters and then narrows a window over the rest; CleanName
 * shortens that window, while ShownText also adds tag breaks and an ellipsis. Limits count code
 * points, not bytes, so a cut cannot split a UTF-8 sequence.
 */
#include "game/common/ShownText.h"

#include <algorithm>
#include <vector>

#include "engine/core/Utf8.h"

namespace ringfall {

namespace {

// A word joiner after "<" keeps the rich-text reader from seeing a tag; it draws nothing.
constexpr char32_t kTagBreak = 0x2060;
constexpr char32_t kEllipsis = 0x2026;

bool IsDropped(char32_t cp) {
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
    for (char32_t cp : rf::DecodeUtf8(raw))
        if (!IsDropped(cp)) k.kept.push_back(cp);
    // Trimming follows dropping, so a blank that sat behind a control character is still found at
    // the edge.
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
    for (std::size_t i = k.begin; i < end; ++i) rf::AppendUtf8(out, k.kept[i]);
    return out;
}

std::string ShownText(std::string_view raw, std::size_t maxCodePoints) {
    Kept k = KeepAndTrim(raw);
    const std::vector<char32_t>& kept = k.kept;
    std::size_t begin = k.begin, end = k.end;
    bool cut = end - begin > maxCodePoints;
    // One place is held back for the ellipsis: 30 code points under a limit of 24 keep 23. A limit
    // of 0 gives empty text.
    if (cut) end = begin + (maxCodePoints > 0 ? maxCodePoints - 1 : 0);
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        rf::AppendUtf8(out, kept[i]);
        // Joiners are not counted against maxCodePoints, so "<b>" comes out as four code points.
        if (kept[i] == '<') rf::AppendUtf8(out, kTagBreak);
    }
    if (cut && maxCodePoints > 0) rf::AppendUtf8(out, kEllipsis);
    return out;
}

}  // namespace ringfall
