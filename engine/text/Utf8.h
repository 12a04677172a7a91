#pragma once
// UTF-8 texts counted as the game counts them.

#include <cstddef>
#include <string_view>

namespace rf {

/// Length in UTF-16 code units (characters beyond U+FFFF count 2); a malformed UTF-8 byte
/// counts as one unit, as its replacement character would.
size_t Utf16Length(std::string_view utf8);

/// Number of code points; a malformed UTF-8 byte counts as one.
size_t CodePointCount(std::string_view utf8);

/// Byte offset of the code point at the index (the size when the index is past the end).
size_t CodePointOffset(std::string_view utf8, size_t index);

/// The code point starting at byte `at` and the bytes it takes; a malformed byte is one byte
/// of U+FFFD.
size_t DecodeCodePoint(std::string_view utf8, size_t at, char32_t& codePoint);

}  // namespace rf
