#pragma once
// The rich-text subset of interface texts, and text lengths as the game counts them.
//
// Tags: <color=#rrggbb> or <color=#rrggbbaa> ... </color>, <size=n> ... </size> (pixels),
// <b> ... </b>. Tags nest. A tag that is malformed, unknown or closes nothing open is shown as
// plain text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace rf {

/// The look of a piece of text.
struct RichTextStyle {
    Color32 color{255, 255, 255, 255};  ///< colour of the glyphs
    int size = 14;                      ///< pixel size
    bool bold = false;                  ///< bold face

    bool operator==(const RichTextStyle&) const = default;
};

/// A piece of text with one style; line breaks stay in the text.
struct RichTextRun {
    std::string text;     ///< UTF-8
    RichTextStyle style;  ///< its look

    bool operator==(const RichTextRun&) const = default;
};

/// Splits a text into styled runs; with richText off the whole text is one run of the base style.
std::vector<RichTextRun> ParseRichText(std::string_view text, const RichTextStyle& base,
                                       bool richText);

/// The text without its tags (what is drawn).
std::string StripRichText(std::string_view text);

/// Length in UTF-16 code units (characters beyond U+FFFF count 2); a malformed UTF-8 byte
/// counts as one unit, as its replacement character would.
size_t Utf16Length(std::string_view utf8);

/// Number of code points; a malformed UTF-8 byte counts as one.
size_t CodePointCount(std::string_view utf8);

/// Byte offset of the code point at the index (the size when the index is past the end).
size_t CodePointOffset(std::string_view utf8, size_t index);

}  // namespace rf
