/*
 * Splits marked-up text into runs of one style each. ParseRichText walks the bytes, gathers plain
 * text in a pending buffer and asks ReadTag about each "<"; a tag that applies first flushes the
 * pending text under the old style where the style is about to change. Open colours and sizes are
 * stacks and bold is a count, so tags of different kinds may overlap without nesting. Whatever is
 * not a valid tag stays in the text as written.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/ColorText.h"

namespace rf {
namespace {

enum class TagKind { Color, Size, Bold, Italic, Break };

struct Tag {
    TagKind kind = TagKind::Break;
    bool closing = false;
    glm::vec4 color{1.0f};
    int size = 0;
    size_t length = 0;  // bytes of the tag, brackets included
};

// The whole text must be a number: "12a" stops early and fails, as does a value too large for int.
// A leading minus is accepted, so callers test for negatives themselves; a leading plus is not.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string_view Unquote(std::string_view v) {
    // Two characters are the least, so that a lone quote is not taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The size a <size=...> value gives from the size in force; none when malformed or, for a
// size written out, outside 1..kMaxTextSize.
std::optional<int> ParseSize(std::string_view value, int current) {
    int n = 0;
    // The percent form is tested first. With 20 in force, "150%" gives 30 and "0%" is raised to 1,
    // while "+50%" is refused because ParseInt takes no plus.
    if (!value.empty() && value.back() == '%') {
        if (!ParseInt(value.substr(0, value.size() - 1), n) || n < 0) return std::nullopt;
        return std::clamp(int(std::lround(double(current) * n / 100.0)), 1, kMaxTextSize);
    }
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        if (!ParseInt(value.substr(1), n) || n < 0) return std::nullopt;
        // The sum is made in long long so that a huge step cannot overflow before the clamp. From
        // 20, "+5" gives 25 and "-30" gives 1; "+-3" was refused above.
        const long long size = value[0] == '+' ? (long long)current + n : (long long)current - n;
        return int(std::clamp<long long>(size, 1, kMaxTextSize));
    }
    if (value.ends_with("px")) value.remove_suffix(2);
    if (!ParseInt(value, n) || n < 1 || n > kMaxTextSize) return std::nullopt;
    return n;
}

// Expects text[at] to be "<". The names are matched exactly, so "<B>" and "< b>" are not tags.
// Relative sizes are worked out here from currentSize, so the tag carries a final pixel size.
std::optional<Tag> ReadTag(std::string_view text, size_t at, int currentSize) {
    const size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(at + 1, close - at - 1);
    Tag tag;
    tag.length = close - at + 1;
    const bool closing = body.starts_with('/');
    const std::string_view name = closing ? body.substr(1) : body;
    tag.closing = closing;
    if (name == "b" || name == "i") {
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (!closing && (name == "br" || name == "br/")) {
        tag.kind = TagKind::Break;
        return tag;
    }
    // Closing tags are matched before the forms with a value, since "</color>" and "</size>" carry
    // none.
    if (closing && (name == "color" || name == "size")) {
        tag.kind = name == "color" ? TagKind::Color : TagKind::Size;
        return tag;
    }
    if (closing) return std::nullopt;
    if (name.starts_with("color=")) {
        if (!ParseColorText(Unquote(name.substr(6)), tag.color)) return std::nullopt;
        tag.kind = TagKind::Color;
        return tag;
    }
    if (name.starts_with("size=")) {
        const auto size = ParseSize(Unquote(name.substr(5)), currentSize);
        if (!size) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *size;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, const RichTextStyle& base,
                                       bool richText) {
    std::vector<RichTextRun> runs;
    std::vector<glm::vec4> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    RichTextStyle start = base;
    start.size = std::clamp(base.size, 1, kMaxTextSize);
    // The innermost open colour and size win. Bold from the base style cannot be switched off by a
    // tag.
    auto current = [&] {
        RichTextStyle s = start;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || bold > 0;
        return s;
    };
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        const RichTextStyle style = current();
        // Neighbours of equal style are joined: "a<color=red></color>b" gives one run, "ab",
        // because nothing was pending while red was open.
        if (!runs.empty() && runs.back().style == style) {
            runs.back().text += pending;
        } else {
            runs.push_back({std::move(pending), style});
        }
        // A moved-from string has unspecified content, so it is emptied before more text is added.
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Carriage returns are dropped, with or without markup, so that a CRLF line end counts as
        // one break.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (richText && c == '<') {
            // The size in force is passed for relative values: from a base of 20, "<size=+4>"
            // gives 24 and a "<size=50%>" inside it gives 12; its closing tag returns to 24.
            if (auto tag = ReadTag(text, i, current().size)) {
                bool applied = true;
                if (tag->kind == TagKind::Break) {
                    pending += '\n';
                } else if (!tag->closing) {
                    // The flush must come before the stacks change, or the text already gathered
                    // would take the new style.
                    flush();
                    if (tag->kind == TagKind::Color) colors.push_back(tag->color);
                    if (tag->kind == TagKind::Size) sizes.push_back(tag->size);
                    if (tag->kind == TagKind::Bold) ++bold;
                    if (tag->kind == TagKind::Italic) ++italic;
                } else if (tag->kind == TagKind::Color && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag->kind == TagKind::Size && !sizes.empty()) {
                    flush();
                    sizes.pop_back();
                } else if (tag->kind == TagKind::Bold && bold > 0) {
                    flush();
                    --bold;
                } else if (tag->kind == TagKind::Italic && italic > 0) {
                    // The italic count only decides whether a closing tag has a partner; current()
                    // does not read it, so no flush is needed here.
                    --italic;
                } else {
                    // A closing tag with nothing open is not consumed: its "<" is added as text
                    // below and the rest follows character by character.
                    applied = false;
                }
                if (applied) {
                    i += tag->length;
                    continue;
                }
            }
        }
        pending += c;
        ++i;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // Using the same parser keeps this text equal to the text of the runs: "<br>" becomes a line
    // break and malformed tags remain. The base style has no effect on it.
    for (const RichTextRun& run : ParseRichText(text, RichTextStyle{}, true)) out += run.text;
    return out;
}

}  // namespace rf
