/*
 * Splits marked-up text into runs of one style each, and measures UTF-8 text in code points and
 * UTF-16 units. ParseRichText scans for tags with ReadTag, collects plain bytes in a buffer and
 * closes a run when the style changes; whatever is not a usable tag stays in the text. The
 * counting functions share SequenceLength and step over a malformed byte as one character, so
 * their counts and offsets agree with each other.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace rf {
namespace {

constexpr int kMaxTagSize = 500;  // a larger <size> is taken as a mistake and shown as text

// Length of the UTF-8 sequence at i, or 0 when it is malformed.
size_t SequenceLength(std::string_view s, size_t i, uint32_t* codePoint = nullptr) {
    // The caller must pass i below s.size().
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
        if (codePoint) *codePoint = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    if (codePoint) *codePoint = cp;
    return n;
}

enum class TagKind { Color, Size, Bold };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color32 color;
    int size = 0;
    size_t length = 0;  // bytes of the tag, brackets included
};

std::optional<Tag> ReadTag(std::string_view text, size_t at) {
    const size_t close = text.find('>', at);
    // Takes the first closing bracket anywhere ahead, so a stray opening bracket can swallow a
    // later tag into its body. That body matches nothing, and the scan finds the later tag when it
    // gets there.
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(at + 1, close - at - 1);
    Tag tag;
    tag.length = close - at + 1;
    // Names are matched exactly: capitals or added spaces make the tag plain text.
    if (body == "b" || body == "/b") {
        tag.kind = TagKind::Bold;
        tag.closing = body[0] == '/';
        return tag;
    }
    if (body == "/color" || body == "/size") {
        tag.kind = body == "/color" ? TagKind::Color : TagKind::Size;
        tag.closing = true;
        return tag;
    }
    if (body.starts_with("color=")) {
        std::string_view value = body.substr(6);
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const auto color = ParseHexColor(value);
        if (!color) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return tag;
    }
    if (body.starts_with("size=")) {
        const std::string_view value = body.substr(5);
        int size = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value: "12px" parses as 12 but stops at "p", so it is
        // refused. Quotes are refused here too, unlike for colours.
        if (ec != std::errc() || end != value.data() + value.size() || size <= 0 ||
            size > kMaxTagSize)
            return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, const RichTextStyle& base,
                                       bool richText) {
    std::vector<RichTextRun> runs;
    if (!richText) {
        if (!text.empty()) runs.push_back({std::string(text), base});
        return runs;
    }
    // Colours and sizes have separate stacks and bold is a counter, so closing a tag returns to
    // the enclosing value and tags of different kinds may overlap. Empty stacks fall back to the
    // base style.
    std::vector<Color32> colors;
    std::vector<int> sizes;
    int bold = 0;
    auto current = [&] {
        RichTextStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        // Closing tags cannot take away boldness that comes from the base.
        s.bold = base.bold || bold > 0;
        return s;
    };
    std::string pending;
    // Must run before a stack or the bold counter changes, because the pending text belongs to the
    // style in force until then.
    auto flush = [&] {
        if (pending.empty()) return;
        const RichTextStyle style = current();
        // A bold pair around nothing leaves the style as it was, so the text after it joins the
        // same run.
        if (!runs.empty() && runs.back().style == style) {
            runs.back().text += pending;
        } else {
            // A moved-from string has unspecified contents; the clear below makes it empty again.
            runs.push_back({std::move(pending), style});
        }
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text, i)) {
                bool applied = true;
                if (!tag->closing) {
                    flush();
                    if (tag->kind == TagKind::Color) colors.push_back(tag->color);
                    if (tag->kind == TagKind::Size) sizes.push_back(tag->size);
                    if (tag->kind == TagKind::Bold) ++bold;
                } else if (tag->kind == TagKind::Color && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag->kind == TagKind::Size && !sizes.empty()) {
                    flush();
                    sizes.pop_back();
                } else if (tag->kind == TagKind::Bold && bold > 0) {
                    flush();
                    --bold;
                } else {
                    // A closing tag with nothing open is kept as visible text.
                    applied = false;
                }
                if (applied) {
                    i += tag->length;
                    continue;
                }
            }
        }
        // Advances one byte, so the rest of a rejected tag is scanned as ordinary text.
        pending += text[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichTextRun& run : ParseRichText(text, RichTextStyle{}, true)) out += run.text;
    return out;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(utf8, i);
        // Four-byte sequences lie above U+FFFF and take a surrogate pair; a malformed byte counts
        // as one unit.
        units += n == 4 ? 2 : 1;
        i += n == 0 ? 1 : n;
    }
    return units;
}

size_t CodePointCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) {
        const size_t n = SequenceLength(utf8, i);
        i += n == 0 ? 1 : n;
    }
    return count;
}

size_t CodePointOffset(std::string_view utf8, size_t index) {
    size_t i = 0;
    // An index past the end yields the size of the text, which is still a valid insertion point.
    for (size_t k = 0; k < index && i < utf8.size(); ++k) {
        const size_t n = SequenceLength(utf8, i);
        i += n == 0 ? 1 : n;
    }
    return i;
}

}  // namespace rf
