#pragma once
// ASCII letters, digits and case, by the byte: no locale changes them, and a byte past 0x7F (a
// piece of a UTF-8 character) is never a letter and never changes case. Keys, labels, schemes,
// names and words read from files and peers are compared with these.

#include <string>
#include <string_view>

namespace rf {

/// True for A-Z and a-z.
constexpr bool IsAsciiAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// True for 0-9.
constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

/// True for a letter or a digit.
constexpr bool IsAsciiAlnum(char c) {
    return IsAsciiAlpha(c) || IsAsciiDigit(c);
}

/// The lower-case letter of A-Z; every other byte as it is.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The upper-case letter of a-z; every other byte as it is.
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with A-Z turned to a-z.
std::string AsciiLowered(std::string_view text);

/// The text with a-z turned to A-Z.
std::string AsciiUppered(std::string_view text);

/// True when the texts are equal but for the case of ASCII letters.
bool AsciiEqualsNoCase(std::string_view a, std::string_view b);

}  // namespace rf
