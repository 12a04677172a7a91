#pragma once
// Hexadecimal digits: lower case when written, either case when read.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rf {

/// The lower-case digit of the low four bits of a value.
constexpr char HexDigit(unsigned value) {
    return "0123456789abcdef"[value & 0xF];
}

/// The value of a digit 0-9, a-f or A-F; -1 for any other character.
constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// True for 0-9, a-f and A-F.
constexpr bool IsHexDigit(char c) {
    return HexValue(c) >= 0;
}

/// Appends a byte as two lower-case digits, high half first.
inline void AppendHexByte(std::string& out, std::uint8_t byte) {
    out += HexDigit(byte >> 4);
    out += HexDigit(byte);
}

/// The bytes as lower-case digits, two per byte, high half first, without separators.
std::string ToHex(std::span<const std::uint8_t> bytes);

}  // namespace rf
