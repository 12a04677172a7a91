#pragma once
// Patterns for typical input fields (user name, password, e-mail, phone numbers, codes) and the
// two ways to match them. The patterns use Unicode classes: "\w" and "\d" match letters and
// digits of every script.

#include <string_view>

namespace ringfall {

/// Input patterns and matching. Validate a field with IsFullMatch; IsMatch only searches.
class RegexValidator {
public:
    /// One character from U+4E00 to U+9FA5.
    static constexpr std::string_view PATTERN_CHINESE = "[\u4e00-\u9fa5]";
    /// An element with its closing tag, or a self-closing element.
    static constexpr std::string_view PATTERN_HTML = "<(\\S*?)[^>]*>.*?</\\1>|<.*? />";
    /// An e-mail address.
    static constexpr std::string_view PATTERN_EMAIL =
        "\\w+([-+.]\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*";
    /// A web address with a scheme.
    static constexpr std::string_view PATTERN_URL = "[a-zA-Z]+://[^\\s]*";
    /// An account id: 6 to 24 digits, the first not zero.
    static constexpr std::string_view PATTERN_ACCOUNT_ID = "[1-9][0-9]{5,23}";
    /// A user name: a letter, then 3 to 23 letters, digits or underscores.
    static constexpr std::string_view PATTERN_USERNAME = "^[a-zA-Z][a-zA-Z0-9_]{3,23}$";
    /// A password hash text: 4 or more letters, digits or underscores.
    static constexpr std::string_view PATTERN_PASSWORD_HASH = "^[a-zA-Z0-9_]{4,}$";
    /// A password: 6 to 20 characters of letters, digits and _`~!@#$%^&*=-+><?';: (no blanks).
    static constexpr std::string_view PATTERN_PASSWORD =
        "^[a-zA-Z0-9_`~!@#\\$%\\^&\\*=\\-\\+><\\?';:]{6,20}$";
    /// A phone number of digits and hyphens, optionally after a "+".
    static constexpr std::string_view PATTERN_PHONE_NO = "\\+?[0-9]+[0-9\\-]+[0-9]";
    /// A Chinese fixed-line number with its area code.
    static constexpr std::string_view PATTERN_CHINESE_PHONE = "\\d{3}-\\d{8}|\\d{4}-\\d{7}";
    /// A QQ number: 5 or more digits, the first not zero.
    static constexpr std::string_view PATTERN_QQ = "[1-9][0-9]{4,}";
    /// A Chinese post code: six digits, the first not zero, no digit after.
    static constexpr std::string_view PATTERN_CHINESE_POST_CODE = "[1-9]\\d{5}(?!\\d)";
    /// A Chinese identity card number: 15 or 18 digits.
    static constexpr std::string_view PATTERN_CHINESE_ID_CARD = "\\d{15}|\\d{18}";
    /// Four dot-separated numbers.
    static constexpr std::string_view PATTERN_CHINESE_IP_ADDRESS = "\\d+\\.\\d+\\.\\d+\\.\\d+";
    /// A verification code: 4 or more letters or digits.
    static constexpr std::string_view PATTERN_VERIFY_CODE = "^[0-9a-zA-Z]{4,}$";

    /// True when the pattern matches somewhere in the input (a search; letter case counts).
    /// Throws rf::RegexError for a pattern that does not compile.
    static bool IsMatch(std::string_view input, std::string_view pattern);
    /// True when the pattern matches the whole input, with no final line feed let through by
    /// "$": the check for validating a field. Throws rf::RegexError as IsMatch.
    static bool IsFullMatch(std::string_view input, std::string_view pattern);
};

}  // namespace ringfall
