/*
 * Turns the text of a board answer into entries without ever reporting a malformed line.
 * ForEachLine cuts the text at LFs, ParseLine cuts each line at "|", and ParseNumber reads the two
 * numeric fields. Bad numbers become 0 and absent fields keep their defaults, so one damaged line
 * does not cost the others.
 */
#include "game/social/dreamlo/DreamloBoardText.h"

#include <limits>

namespace ringfall {

namespace {

bool IsNumberSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    // The bound includes size() so that text ending in LF finishes cleanly: the last pass finds an
    // empty piece, skips it and moves start past the end.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) fn(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::optional<std::vector<std::string>> DreamloBoardText::Lines(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::optional<std::vector<DreamloScoreEntry>> DreamloBoardText::Entries(std::string_view text) {
    std::vector<DreamloScoreEntry> entries;
    ForEachLine(text, [&](std::string_view line) { entries.push_back(ParseLine(line)); });
    // Text made only of LFs gives none here, whereas Lines gives an empty list for it.
    if (entries.empty()) return std::nullopt;
    return entries;
}

DreamloScoreEntry DreamloBoardText::ParseLine(std::string_view line) {
    DreamloScoreEntry entry;
    std::size_t start = 0;
    for (int field = 0; field < 5; ++field) {
        std::size_t end = line.find('|', start);
        std::string_view piece =
            line.substr(start, end == std::string_view::npos ? line.size() - start : end - start);
        switch (field) {
            case 0:
                entry.playerName.assign(piece);
                break;
            case 1:
                entry.score = ParseNumber(piece);
                break;
            case 2:
                entry.seconds = ParseNumber(piece);
                break;
            case 3:
                entry.shortText.assign(piece);
                break;
            case 4:
                entry.dateString.assign(piece);
                break;
        }
        // A short line ends here: "p1|250" sets the name and a score of 250 and leaves the rest
        // untouched.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return entry;
}

std::int32_t DreamloBoardText::ParseNumber(std::string_view field) {
    std::size_t i = 0, n = field.size();
    while (i < n && IsNumberSpace(field[i])) ++i;
    while (n > i && IsNumberSpace(field[n - 1])) --n;
    bool negative = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // Covers an empty field, one of white space only, and a lone sign.
    if (i == n) return 0;
    // Accumulate as a 64-bit magnitude and stop once it cannot fit 32 bits any more.
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        char c = field[i];
        if (c < '0' || c > '9') return 0;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after every digit keeps the 64-bit value from overflowing, however long the
        // field is. The limit is one above the largest positive value so that "-2147483648" gets
        // through.
        if (magnitude > kLimit) return 0;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    // Only positive 2147483648 is caught here, as it passed the limit meant for negatives.
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    return std::int32_t(value);
}

}  // namespace ringfall
