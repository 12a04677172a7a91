#pragma once
// The rich-text subset of texts: <color=#RRGGBB[AA] or name>...</color>, <size=N | +N | -N |
// N%>...</size>, <b> and <i> (accepted; the font is bold already), and line breaks ("\n" or
// <br>). A tag that is malformed or unknown stays in the text as written.

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// A piece of text with one colour and one size.
struct TextRun {
    std::string text;
    glm::vec4 color{1.f};
    int size = 0;  ///< pixels

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// One line of runs.
using TextLine = std::vector<TextRun>;

/// Splits a text into lines of runs. With `rich` off, tags are plain text.
std::vector<TextLine> ParseRichText(std::string_view text, const glm::vec4& baseColor, int baseSize,
                                    bool rich = true);

}  // namespace rf
