#pragma once
// The pipe-separated board text a dreamlo board answers with, and its entries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringfall {

/// One line of a board answer: name|score|seconds|text|date, missing fields at their defaults.
struct DreamloScoreEntry {
    std::string playerName;  ///< first field, unchanged (the player id on our boards)
    std::int32_t score = 0;
    std::int32_t seconds = 0;
    std::string shortText;   ///< fourth field, unchanged (the display name on our boards)
    std::string dateString;  ///< fifth field, unchanged and unparsed

    bool operator==(const DreamloScoreEntry&) const = default;
};

/// Reading of board answers. Lines end at LF only (a CR stays in its line); empty lines drop.
class DreamloBoardText {
public:
    /// The non-empty lines of a text; none for an empty text, an empty list for one of only LFs.
    static std::optional<std::vector<std::string>> Lines(std::string_view text);
    /// The entries of a text in line order; none when the text has no lines.
    static std::optional<std::vector<DreamloScoreEntry>> Entries(std::string_view text);
    /// One line split at "|" into an entry; fields after the fifth are ignored.
    static DreamloScoreEntry ParseLine(std::string_view line);
    /// A 32-bit signed decimal with optional white space around and a sign; 0 for anything else,
    /// a value outside 32 bits included.
    static std::int32_t ParseNumber(std::string_view field);
};

}  // namespace ringfall
