/*
 * Reads the date texts of board entries and writes the long form. Parse moves one Cursor through
 * the text: ReadDate and then, if more follows, ReadTime fill a Parts, and ToLocal checks the
 * calendar day and builds the local date-time. The two readers check syntax and the time's ranges,
 * while day and month ranges are left to ToLocal. Text left over at the end makes the whole parse
 * fail.
 */
#include "game/social/dreamlo/DreamloDate.h"

#include <array>
#include <cctype>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/core/Ascii.h"
#include "engine/core/Log.h"

namespace ringfall {

namespace {

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

bool IsLeap(int y) {
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not, 2024 is by the
    // first rule.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table unchecked, so callers must make sure it is 1 to 12 first.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// A small cursor over the text; every reader leaves the position unchanged when it fails.
struct Cursor {
    // A view, not a copy: the text must outlive the cursor.
    std::string_view s;
    std::size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    void SkipSpaces() {
        while (i < s.size() && std::isspace((unsigned char)s[i])) ++i;
    }
    bool Take(char c) {
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    // Up to maxDigits digits, at least minDigits.
    std::optional<int> Number(int minDigits, int maxDigits) {
        std::size_t start = i;
        int value = 0;
        while (i < s.size() && int(i - start) < maxDigits && std::isdigit((unsigned char)s[i]))
            value = value * 10 + (s[i++] - '0');
        // Reading stops at maxDigits even if more digits follow; the surplus stays for the next
        // reader, which usually fails on it. With limits of 1 and 2, "123" yields 12 and leaves
        // "3". The small limits used here also keep the value within int.
        if (int(i - start) < minDigits) return i = start, std::nullopt;
        return value;
    }
    // May return an empty view, which matches no month, weekday or AM/PM marker.
    std::string_view Word() {
        std::size_t start = i;
        while (i < s.size() && rf::IsAsciiAlpha(s[i])) ++i;
        return s.substr(start, i - start);
    }
};

// Fields start at zero, so a text with only a date means midnight.
struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    std::optional<int> offsetMinutes;  // set when the text names UTC or an offset
};

// [h]h:mm[:ss[.f...]] [AM|PM] [Z|+hh:mm|-hh:mm]
bool ReadTime(Cursor& c, Parts& p) {
    auto h = c.Number(1, 2);
    if (!h || !c.Take(':')) return false;
    auto m = c.Number(2, 2);
    if (!m) return false;
    p.hour = *h;
    p.minute = *m;
    if (c.Take(':')) {
        auto sec = c.Number(2, 2);
        if (!sec) return false;
        p.second = *sec;
        if (c.Take('.')) {
            // Each digit is worth a tenth of the one before: ".25" adds 2 tenths and 5 hundredths
            // of a second, a quarter of TicksPerSecond. Once scale reaches 0, further digits are
            // accepted but add nothing.
            std::int64_t scale = rf::DateTime::TicksPerSecond / 10;
            std::size_t start = c.i;
            while (!c.AtEnd() && std::isdigit((unsigned char)c.s[c.i])) {
                p.fractionTicks += (c.s[c.i++] - '0') * scale;
                scale /= 10;
            }
            // A point has to be followed by at least one digit.
            if (c.i == start) return false;
        }
    }
    c.SkipSpaces();
    std::size_t before = c.i;
    std::string_view word = c.Word();
    if (rf::AsciiEqualsNoCase(word, "AM") || rf::AsciiEqualsNoCase(word, "PM")) {
        if (p.hour < 1 || p.hour > 12) return false;
        // The remainder turns 12 into 0 before PM adds 12: 12 AM is 0, 12 PM is 12 and 2 PM is 14.
        // The 1 to 12 check comes first, so "14:30 PM" is refused.
        p.hour = p.hour % 12 + (rf::AsciiEqualsNoCase(word, "PM") ? 12 : 0);
    } else if (word == "Z") {
        p.offsetMinutes = 0;
    } else {
        // The word was none of the known markers, so it is given back; unless an offset follows,
        // Parse then finds it unread and refuses the text.
        c.i = before;
        if (!c.AtEnd() && (c.s[c.i] == '+' || c.s[c.i] == '-')) {
            int sign = c.s[c.i++] == '-' ? -1 : 1;
            auto oh = c.Number(2, 2);
            if (!oh) return false;
            c.Take(':');
            auto om = c.Number(2, 2);
            if (!om || *oh > 14 || *om > 59) return false;
            // Minutes east of UTC, with the sign covering both parts: "+05:30" is 330 and "-08:00"
            // is -480. The colon is optional.
            p.offsetMinutes = sign * (*oh * 60 + *om);
        }
    }
    return p.hour < 24 && p.minute < 60 && p.second < 60;
}

// Accepts full names and exact three-letter forms in any case, so "Mar" and "MARCH" give 3 but
// "Sept" gives none.
std::optional<int> MonthOf(std::string_view word) {
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (rf::AsciiEqualsNoCase(word, kMonths[m]) ||
            (word.size() == 3 &&
             rf::AsciiEqualsNoCase(word, std::string_view(kMonths[m]).substr(0, 3))))
            return int(m) + 1;
    return std::nullopt;
}

bool IsWeekday(std::string_view word) {
    for (const char* d : kWeekdays)
        if (rf::AsciiEqualsNoCase(word, d) ||
            (word.size() == 3 && rf::AsciiEqualsNoCase(word, std::string_view(d).substr(0, 3))))
            return true;
    return false;
}

bool ReadDate(Cursor& c, Parts& p) {
    if (!c.AtEnd() && rf::IsAsciiAlpha(c.s[c.i])) {
        // [Weekday,] Month d, yyyy
        std::string_view word = c.Word();
        // The weekday is optional and is dropped once read; it is not compared with the date.
        if (IsWeekday(word)) {
            c.Take(',');
            c.SkipSpaces();
            word = c.Word();
        }
        auto month = MonthOf(word);
        c.SkipSpaces();
        auto day = c.Number(1, 2);
        if (!month || !day) return false;
        c.Take(',');
        c.SkipSpaces();
        auto year = c.Number(4, 4);
        if (!year) return false;
        p.year = *year, p.month = *month, p.day = *day;
        return true;
    }
    // Up to four digits are read before the separator tells what they are: a year before "-", a
    // month before "/".
    auto first = c.Number(1, 4);
    if (!first) return false;
    if (c.Take('-')) {  // yyyy-MM-dd
        auto month = c.Number(2, 2);
        if (!month || !c.Take('-')) return false;
        auto day = c.Number(2, 2);
        if (!day) return false;
        p.year = *first, p.month = *month, p.day = *day;
        return true;
    }
    if (c.Take('/')) {  // M/d/yyyy
        auto day = c.Number(1, 2);
        if (!day || !c.Take('/')) return false;
        auto year = c.Number(4, 4);
        if (!year) return false;
        p.year = *year, p.month = *first, p.day = *day;
        return true;
    }
    return false;
}

std::optional<rf::DateTime> ToLocal(const Parts& p) {
    // The month test has to stand before DaysIn, which would otherwise index outside its table.
    // Through DaysIn, February 29 passes in 2024 and fails in 2023.
    if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > DaysIn(p.year, p.month))
        return std::nullopt;
    rf::DateTime local =
        rf::DateTime::FromCivil(p.year, p.month, p.day, p.hour, p.minute, p.second);
    local.ticks += p.fractionTicks;
    // With no zone named, the text is already taken as local time and needs no shift.
    if (!p.offsetMinutes) return local;
    // An instant given in UTC (or at an offset): shift it to this machine's local time.
    std::int64_t utcTicks =
        local.ticks - std::int64_t(*p.offsetMinutes) * 60 * rf::DateTime::TicksPerSecond;
    // Instants are kept as system clock times, which count nanoseconds: one it cannot hold
    // (before 1678 or after 2261) does not read.
    const std::int64_t unixTicks = utcTicks - rf::DateTime::UnixEpochTicks;
    // A tick is 100 nanoseconds, so dividing by 100 keeps the later conversion to nanoseconds
    // within 64 bits.
    constexpr std::int64_t kTickLimit = std::numeric_limits<std::int64_t>::max() / 100;
    if (unixTicks > kTickLimit || unixTicks < -kTickLimit) return std::nullopt;
    return rf::DateTime::FromUtcTicks(utcTicks);
}

}  // namespace

std::optional<rf::DateTime> DreamloDate::Parse(std::string_view text) {
    Cursor c{text};
    Parts p;
    c.SkipSpaces();
    if (!ReadDate(c, p)) return std::nullopt;
    std::size_t afterDate = c.i;
    c.SkipSpaces();
    // A time needs a "T" or white space between it and the date. White space alone at the end does
    // not start one, since the cursor is then at the end.
    if (!c.AtEnd() && (c.s[c.i] == 'T' || c.i > afterDate)) {
        c.Take('T');
        if (!ReadTime(c, p)) return std::nullopt;
    }
    c.SkipSpaces();
    if (!c.AtEnd()) return std::nullopt;
    return ToLocal(p);
}

std::string DreamloDate::LongDate(rf::DateTime value) {
    int y = 0, m = 0, d = 0;
    value.ToCivil(y, m, d);
    // Months count from 1 but the table from 0, hence m - 1; the weekday is used as it comes, with
    // 0 as Sunday.
    return rf::Log::Format("{0}, {1} {2}, {3}", kWeekdays[value.DayOfWeek()], kMonths[m - 1], d, y);
}

}  // namespace ringfall
