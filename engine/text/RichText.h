#pragma once
// The rich-text markup of every text the engine draws, in the world and in the interface.
//
// Tags: <color=C> ... </color> (C as ColorText.h reads it, quoted or not), <size=S> ... </size>
// (S pixels, "Spx", "+S" or "-S" from the size in force, or "S%" of it), <b> ... </b> (bold),
// <i> ... </i> (accepted; italics are not drawn) and <br> (a line break, as "\n" is). Tags
// nest. A tag that is malformed, unknown or closes nothing open stays in the text as written.

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// Largest pixel size a text may ask for: a larger <size> is taken as a mistake and shown as
/// text; relative sizes stop here. Keeps a hostile text from asking for giant glyph images.
inline constexpr int kMaxTextSize = 512;

/// The look of a piece of text.
struct RichTextStyle {
    glm::vec4 color{1.0f};  ///< colour of the glyphs, RGBA 0..1
    int size = 14;          ///< pixel size
    bool bold = false;      ///< bold face

    bool operator==(const RichTextStyle&) const = default;
};

/// A piece of text with one style; line breaks stay in the text as "\n".
struct RichTextRun {
    std::string text;     ///< UTF-8
    RichTextStyle style;  ///< its look

    bool operator==(const RichTextRun&) const = default;
};

/// Splits a text into styled runs ("\r" is dropped, <br> becomes "\n"); with richText off the
/// whole text is one run of the base style.
std::vector<RichTextRun> ParseRichText(std::string_view text, const RichTextStyle& base,
                                       bool richText = true);

/// The text without its tags (what is drawn).
std::string StripRichText(std::string_view text);

}  // namespace rf
