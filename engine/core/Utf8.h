#pragma once
// UTF-8 texts: the one decoder and encoder of the engine and the game, and texts counted as the
// game counts them. Well-formed means RFC 3629: no overlong forms, no surrogates (U+D800 to
// U+DFFF), nothing past U+10FFFF. Every byte that starts no well-formed sequence stands alone and
// reads as one U+FFFD; the bytes after it are read afresh.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// The character that stands for bytes that are not well-formed UTF-8.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Bytes of the well-formed sequence that starts at byte `at`; 0 when none starts there (or `at`
/// is past the end).
size_t Utf8SequenceLength(std::string_view utf8, size_t at);

/// The code point starting at byte `at` and the bytes it takes; a malformed byte is one byte
/// of U+FFFD.
size_t DecodeCodePoint(std::string_view utf8, size_t at, char32_t& codePoint);

/// Every code point of the text in order, a malformed byte as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

/// Appends a code point in UTF-8; a surrogate or a value past U+10FFFF is appended as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

/// The bytes as UTF-8 text as they stand: each byte that starts no well-formed sequence becomes
/// U+FFFD; a byte-order mark is kept.
std::string RepairUtf8(std::string_view bytes);
/// The same for raw bytes.
inline std::string RepairUtf8(std::span<const std::uint8_t> bytes) {
    return RepairUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

/// Length in UTF-16 code units (characters beyond U+FFFF count 2); a malformed UTF-8 byte
/// counts as one unit, as its replacement character would.
size_t Utf16Length(std::string_view utf8);

/// Number of code points; a malformed UTF-8 byte counts as one.
size_t CodePointCount(std::string_view utf8);

/// Byte offset of the code point at the index (the size when the index is past the end).
size_t CodePointOffset(std::string_view utf8, size_t index);

}  // namespace rf
