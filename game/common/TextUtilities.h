#pragma once
// Short number texts ("1.50K"), weekday names, text reversal and dotted version numbers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ringfall {

/// A day of the week, numbered as NumberTextHelper::WeekdayName counts them.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// Writes and reads numbers with unit suffixes, and names weekdays.
class NumberTextHelper {
public:
    /// A unit: its value and suffix.
    struct NumUnit {
        double Item1;
        std::string Item2;
    };
    /// The units, largest first: S (10^21), Q, q, T, B, M, K (10^3).
    static const std::vector<NumUnit>& MaxNumUnit();

    /// value in the largest unit not above |value| (when |value| >= shortenFrom), two decimals,
    /// with every ".00" removed: 1500 gives "1.50K", 1000 "1K", 999 "999".
    static std::string FormatNumber(double value, double shortenFrom = 0);
    /// Reads what FormatNumber writes (and lower-case k, m, t, b, s): "2.5K" gives 2500, "1e5"
    /// 100000, with at most one leading minus sign. Throws std::invalid_argument for an empty,
    /// malformed or out-of-range text ("Invalid NumberText:<text>").
    static double ParseNumber(std::string_view text);
    /// The localised name of a day (0 = Sunday); throws std::out_of_range outside 0..6.
    static std::string WeekdayName(int day);
    /// The localised name of a day of the week.
    static std::string WeekdayName(DayOfWeek day) { return WeekdayName(static_cast<int>(day)); }
    /// The localisation term of a day (0 = Sunday).
    static const std::string& WeekdayTerm(int day);
    /// Replaces the translation of terms (nullptr: the localisation tables through
    /// TermTranslator, where an untranslated term comes back as it is).
    static void SetTranslator(std::function<std::string(std::string_view)> translate);
};

/// Reverses texts.
class StringReverser {
public:
    /// The text's characters (code points) from the last to the first; a character is never
    /// split. Throws std::invalid_argument ("字符串为空！") for an empty text.
    static std::string Reverse(std::string_view text);
};

/// A version written as integers separated by dots (1.2.10), compared part by part.
class DottedVersion {
public:
    /// Reads the text; throws std::invalid_argument when a piece is not a 32-bit integer. An empty
    /// text gives an empty version (no parts).
    explicit DottedVersion(std::string text);
    static DottedVersion Parse(std::string text) { return DottedVersion(std::move(text)); }
    /// The version found in an operating-system description (empty when it names none).
    static DottedVersion FromDescription(std::string_view description);
    /// The version of the operating system the program runs on.
    static DottedVersion OperatingSystemVersion();

    const std::string& Text() const { return text_; }
    const std::vector<int>& Parts() const { return parts_; }
    /// The same text, character by character: 1.0 and 1.00 are not equal (and neither is
    /// greater), nor are 01.2 and 1.2.
    bool IsEqual(const DottedVersion& other) const;
    /// Greater at the first differing part, or longer on an equal prefix.
    bool IsGreater(const DottedVersion& other) const;
    bool IsGreaterOrEqual(const DottedVersion& other) const {
        return IsEqual(other) || IsGreater(other);
    }

private:
    std::string text_;
    std::vector<int> parts_;
};

}  // namespace ringfall
