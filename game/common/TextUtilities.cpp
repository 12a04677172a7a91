/*
 * Turns numbers into short texts and back, names weekdays, reverses UTF-8 text, and reads and
 * compares dotted versions. Formatting and parsing share one unit table, so both agree on the
 * suffixes. A weekday goes from its number to a term and then through a replaceable translator
 * held in one static function object. Input that cannot be read is refused with an exception.
 */
#include "game/common/TextUtilities.h"

#include <sys/utsname.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <stdexcept>

#include "engine/core/Ascii.h"
#include "engine/core/Utf8.h"
#include "game/common/TermTranslator.h"

namespace ringfall {

namespace {
// The index is the day number, so the order must stay that of DayOfWeek, Sunday first.
const std::array<std::string, 7> kWeekdayTerms{
    "UILoc_WEEKDAY_SUN",  "UILoc_WEEKDAY_MON", "UILoc_WEEKDAY_TUES", "UILoc_WEEKDAY_WED",
    "UILoc_WEEKDAY_THUR", "UILoc_WEEKDAY_FRI", "UILoc_WEEKDAY_SAT"};
constexpr const char* kInvalidNumberText = "Invalid NumberText:";
constexpr const char* kEmptyNumberText = "the number text is empty";
constexpr const char* kEmptyReverseText = "字符串为空！";

// Built on the first call, so it exists whenever it is first needed. While it is empty,
// WeekdayName uses TermTranslator.
std::function<std::string(std::string_view)>& Translator() {
    static std::function<std::string(std::string_view)> t;
    return t;
}

// FormatNumber's two-decimal texts hold one point, so "1.00K" becomes "1K" while "100.05" stays
// whole.
std::string RemoveZeroCents(std::string s) {
    for (std::size_t at; (at = s.find(".00")) != std::string::npos;) s.erase(at, 3);
    return s;
}

// The cast is needed because std::isdigit is undefined for negative values, which bytes of
// non-ASCII text have where char is signed.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Strict reading in the invariant (C) number format: digits, then optionally one decimal point
// or exponent mark followed by digits ("42", "2.5", "1e5"). A value beyond a double is refused.
bool ReadDouble(const std::string& s, double& out) {
    std::size_t i = 0;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == 0) return false;
    if (i < s.size()) {
        if (s[i] != '.' && s[i] != 'e' && s[i] != 'E') return false;
        std::size_t j = i + 1;
        while (j < s.size() && IsDigit(s[j])) ++j;
        // The first test refuses a mark with no digits after it ("2."), the second anything left
        // over, so "1.5e3" and "1e-5" fail too.
        if (j == i + 1 || j != s.size()) return false;
    }
    out = std::strtod(s.c_str(), nullptr);
    return std::isfinite(out);
}
}  // namespace

// FormatNumber takes the first unit that fits, so the order from largest to smallest must be kept.
const std::vector<NumberTextHelper::NumUnit>& NumberTextHelper::MaxNumUnit() {
    static const std::vector<NumUnit> units{{1e21, "S"}, {1e18, "Q"}, {1e15, "q"}, {1e12, "T"},
                                            {1e9, "B"},  {1e6, "M"},  {1e3, "K"}};
    return units;
}

// The unit is chosen by |value| but the signed value is divided: -1500 gives "-1.50K". With
// shortenFrom 10000, 1500 stays "1500"; 0.5 fits no unit and gives "0.50".
std::string NumberTextHelper::FormatNumber(double value, double shortenFrom) {
    double a = std::fabs(value);
    if (a >= shortenFrom)
        for (auto& u : MaxNumUnit())
            if (u.Item1 <= a)
                return RemoveZeroCents(fmt::format("{:.2f}{}", value / u.Item1, u.Item2));
    return RemoveZeroCents(fmt::format("{:.2f}", value));
}

double NumberTextHelper::ParseNumber(std::string_view text) {
    std::string s(text);
    // The position only serves to spot blank text. Spaces are not trimmed, so " 5" is refused
    // later by ReadDouble.
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) throw std::invalid_argument(kEmptyNumberText);
    std::string body = s;
    bool negative = !body.empty() && body.front() == '-';
    if (negative) body.erase(0, 1);  // one sign only: "--3M" is no number
    double multiplier = 1;
    if (!body.empty() && rf::IsAsciiAlpha(body.back())) {
        char suffix = body.back();
        const NumUnit* unit = nullptr;
        // Exact case is tried first, since q (10^15) and Q (10^18) differ only in case.
        for (auto& u : MaxNumUnit())
            if (u.Item2[0] == suffix) unit = &u;
        if (!unit && suffix != 'q')  // a lower-case letter other than q stands for its upper case
            for (auto& u : MaxNumUnit())
                if (u.Item2[0] == rf::AsciiUpper(suffix)) unit = &u;
        if (!unit) throw std::invalid_argument(kInvalidNumberText + s);
        multiplier = unit->Item1;
        body.pop_back();
    }
    double number = 0;
    // The product is checked as well: in "1e300S" the number fits a double, but 1e300 * 1e21 does
    // not.
    if (!ReadDouble(body, number) || !std::isfinite(number * multiplier))
        throw std::invalid_argument(kInvalidNumberText + s);
    // "-2.5K" arrives here as number 2.5, multiplier 1000 and negative set, and gives -2500.
    double result = number * multiplier;
    return negative ? -result : result;
}

const std::string& NumberTextHelper::WeekdayTerm(int day) {
    if (day < 0 || day > 6) throw std::out_of_range("weekday number outside 0..6");
    return kWeekdayTerms[std::size_t(day)];
}

std::string NumberTextHelper::WeekdayName(int day) {
    const std::string& term = WeekdayTerm(day);
    return Translator() ? Translator()(term) : TermTranslator::Translate(term);
}

void NumberTextHelper::SetTranslator(std::function<std::string(std::string_view)> translate) {
    Translator() = std::move(translate);
}

std::string StringReverser::Reverse(std::string_view text) {
    if (text.empty()) throw std::invalid_argument(kEmptyReverseText);
    // Split into characters (a malformed byte stands alone and is kept), then reverse those.
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < text.size();) {
        // At least one byte is taken, so the loop moves on even if the length comes back as 0.
        const std::size_t n = std::max<std::size_t>(1, rf::Utf8SequenceLength(text, i));
        chars.push_back(text.substr(i, n));
        i += n;
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out.append(*it);
    return out;
}

DottedVersion::DottedVersion(std::string text) : text_(std::move(text)) {
    // Without this return, the loop would see one empty piece and throw.
    if (text_.empty()) return;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text_.find('.', start);
        std::string piece =
            text_.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Digits are checked by hand because strtoll would also accept leading spaces and a sign.
        // An empty piece, as in "1..2" or "1.", is refused.
        bool digits = !piece.empty();
        for (char c : piece) digits = digits && std::isdigit((unsigned char)c);
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // be mistaken for a new one.
        errno = 0;
        long long v = digits ? std::strtoll(piece.c_str(), nullptr, 10) : 0;
        if (!digits || errno == ERANGE || v > INT_MAX)
            throw std::invalid_argument("'" + text_ + "' is not a dotted version");
        parts_.push_back(int(v));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

// Takes the first run of digits and dots: "Linux 5.10.0-8" gives 5.10.0. A matched part above
// INT_MAX still makes the constructor throw.
DottedVersion DottedVersion::FromDescription(std::string_view description) {
    static const std::regex pattern("[0-9]+(\\.[0-9]+)*");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(description.begin(), description.end(), m, pattern))
        return DottedVersion("");
    return DottedVersion(m.str());
}

// Uses the kernel name and release reported by uname; if that call fails, the version is empty.
DottedVersion DottedVersion::OperatingSystemVersion() {
    utsname u{};
    if (uname(&u) != 0) return DottedVersion("");
    return FromDescription(std::string(u.sysname) + " " + u.release);
}

bool DottedVersion::IsEqual(const DottedVersion& other) const {
    return text_ == other.text_;
}

// Parts compare as integers, so 1.2.10 is greater than 1.2.9. On an equal prefix the longer one
// wins: 1.2.0 is greater than 1.2, and an empty version is greater than none.
bool DottedVersion::IsGreater(const DottedVersion& other) const {
    std::size_t n = std::min(parts_.size(), other.parts_.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (parts_[i] > other.parts_[i]) return true;
        if (parts_[i] < other.parts_[i]) return false;
    }
    return parts_.size() > other.parts_.size();
}

}  // namespace ringfall
