/*
 * Turns marked-up text into lines of runs in a single pass. Characters gather in a buffer, and a
 * line break, an accepted colour or size tag or the end of the text turns that buffer into a run
 * with the colour and size on top of two stacks. Opening tags push onto the stacks and closing
 * tags pop them, so the buffer must be emptied before either stack changes; otherwise earlier text
 * would take on the new look.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/ColorText.h"

namespace rf {

namespace {

// Largest size a tag may ask for; keeps a hostile text from asking for giant glyph images.
constexpr int kMaxTextSize = 512;

// Accepts only a number that reaches the last character: "12a" fails, as does a value too large
// for int. A leading plus fails too, so ParseSize strips the sign itself. After a failure, out may
// already hold a partial number.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The size a <size=...> value gives relative to the size in force; false when malformed.
bool ParseSize(std::string_view value, int current, int& out) {
    int n = 0;
    // Percent is tested before the sign, so "+50%" is malformed. With 20 in force, "150%" gives
    // 30, "+8" gives 28, and "-30" gives -10, which the clamp below raises to 1.
    if (!value.empty() && value.back() == '%') {
        if (!ParseInt(value.substr(0, value.size() - 1), n)) return false;
        out = int(std::lround(double(current) * n / 100.0));
    } else if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        if (!ParseInt(value.substr(1), n)) return false;
        out = value[0] == '+' ? current + n : current - n;
    } else {
        if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
        if (!ParseInt(value, n)) return false;
        out = n;
    }
    out = std::clamp(out, 1, kMaxTextSize);
    return true;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

}  // namespace

// Returns at least one line, even for an empty text; a text ending in a line break gets an empty
// last line.
std::vector<TextLine> ParseRichText(std::string_view text, const glm::vec4& baseColor, int baseSize,
                                    bool rich) {
    std::vector<TextLine> lines(1);
    std::vector<glm::vec4> colors{baseColor};
    std::vector<int> sizes{std::clamp(baseSize, 1, kMaxTextSize)};
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        TextLine& line = lines.back();
        // Neighbouring pieces with the same look join, so two red tags in a row still give one
        // run.
        if (!line.empty() && line.back().color == colors.back() &&
            line.back().size == sizes.back()) {
            line.back().text += pending;
        } else {
            line.push_back({pending, colors.back(), sizes.back()});
        }
        pending.clear();
    };
    auto newLine = [&] {
        flush();
        lines.emplace_back();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            newLine();
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        if (rich && c == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "br" || tag == "br/") {
                    newLine();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    // The font is bold already; italics are not drawn.
                } else if (tag == "/color") {
                    // The base entry is never popped, so back() stays valid; a surplus closing tag
                    // vanishes without splitting the run.
                    if (colors.size() > 1) {
                        flush();
                        colors.pop_back();
                    }
                } else if (tag == "/size") {
                    if (sizes.size() > 1) {
                        flush();
                        sizes.pop_back();
                    }
                } else if (tag.substr(0, 6) == "color=") {
                    glm::vec4 color;
                    if (ParseColorText(Unquote(tag.substr(6)), color)) {
                        flush();
                        colors.push_back(color);
                    } else {
                        handled = false;
                    }
                } else if (tag.substr(0, 5) == "size=") {
                    int size = 0;
                    // Relative sizes build on the enclosing tag: 50% inside 50% of 40 gives 10.
                    if (ParseSize(Unquote(tag.substr(5)), sizes.back(), size)) {
                        flush();
                        sizes.push_back(size);
                    } else {
                        handled = false;
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A rejected tag adds only its opening bracket here and the scan goes on one character
        // later, so a valid tag nested inside it still works.
        pending += c;
        ++i;
    }
    flush();
    return lines;
}

}  // namespace rf
