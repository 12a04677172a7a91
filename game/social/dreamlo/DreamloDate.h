#pragma once
// Date texts of board entries: read in the general forms the game's culture writes, and the
// long date form written for a placeholder entry.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace ringfall {

/// Reading and writing of the date texts of board entries (English, month before day).
class DreamloDate {
public:
    /// Reads a local date-time from "2024-03-05", "2024-03-05 14:30:00", "2024-03-05T14:30:00Z",
    /// "3/5/2024", "3/5/2024 2:30:00 PM", "Tuesday, March 5, 2024" or "March 5, 2024", with
    /// white space around. None for anything else or an impossible date.
    static std::optional<rf::DateTime> Parse(std::string_view text);
    /// The long date form of a date-time's day: "Tuesday, March 5, 2024".
    static std::string LongDate(rf::DateTime value);
};

}  // namespace ringfall
