/*
 * Turns script text into a list of timed input events, writes events back as text and plays them
 * into an InputState. LoadInputScript reads a file and hands its content to ParseInputScript,
 * which cuts it into lines, splits them with SplitWords and builds events with ParseLine. The
 * helpers report bad input by throwing ParseError; ParseInputScript catches it and returns a
 * failed result with source name and line number. Parsed events have frame numbers that never go
 * down, which lets InputScriptPlayer::Apply walk them with a single forward index.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Ascii.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace rf {
namespace {

struct EventName {
    ScriptEventKind kind;
    std::string_view name;
};
// Serves both directions: ParseLine looks up the kind by name, FormatScriptEvent the name by kind.
// A new kind needs a row here, its name in kEventList and a case in the switches of ParseLine,
// FormatScriptEvent and Apply.
constexpr std::array<EventName, 11> kEventNames = {{
    {ScriptEventKind::TouchDown, "TouchDown"},
    {ScriptEventKind::TouchMove, "TouchMove"},
    {ScriptEventKind::TouchUp, "TouchUp"},
    {ScriptEventKind::MouseMove, "MouseMove"},
    {ScriptEventKind::MouseDown, "MouseDown"},
    {ScriptEventKind::MouseUp, "MouseUp"},
    {ScriptEventKind::Scroll, "Scroll"},
    {ScriptEventKind::KeyDown, "KeyDown"},
    {ScriptEventKind::KeyUp, "KeyUp"},
    {ScriptEventKind::Text, "Text"},
    {ScriptEventKind::Focus, "Focus"},
}};
constexpr std::string_view kEventList =
    "TouchDown, TouchMove, TouchUp, MouseMove, MouseDown, MouseUp, Scroll, KeyDown, KeyUp, Text, "
    "Focus";
// The order must follow the values of MouseButton, because ParseButton casts the index to a button
// and FormatScriptEvent uses the button as an index.
constexpr std::array<std::string_view, 3> kButtonNames = {"Left", "Right", "Middle"};

// Has no base class, so a handler must name this type; catching std::exception would miss it.
class ParseError {
public:
    explicit ParseError(std::string message) : message(std::move(message)) {}
    std::string message;
};

// Splits a line into words; a word starting with '"' runs to the closing quote.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only outside quotes, so a '#' within quoted text is kept as text.
            break;
        } else if (c == '"') {
            // The opening quote stays in the word as a marker, while the closing one is dropped
            // and escapes are resolved. ParseLine can thus tell Text "abc" from Text abc.
            std::string word = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= line.size()) throw ParseError("a backslash ends the line");
                    const char e = line[i++];
                    if (e == 'n') {
                        word += '\n';
                    } else if (e == '"' || e == '\\') {
                        word += e;
                    } else {
                        throw ParseError(fmt::format("unknown escape \\{}", e));
                    }
                } else {
                    word += d;
                }
            }
            if (!closed) throw ParseError("the quoted text has no closing quote");
            words.push_back(std::move(word));
        } else {
            const size_t start = i;
            // A quote does not end a bare word: a"b is one word, whereas "a"b gives two, since the
            // quoted branch stops right after its closing quote.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

int64_t ParseInteger(const std::string& word, std::string_view what) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it can't use, so 12x would pass as 12 without the
    // check that the whole word was read. A value beyond 64 bits sets ec and is refused too.
    if (ec != std::errc() || end != word.data() + word.size())
        throw ParseError(fmt::format("{} '{}' is not a whole number", what, word));
    return value;
}

float ParseNumber(const std::string& word, std::string_view what) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts inf and nan, which would spoil positions and scroll sums, so they
    // are refused here.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ParseError(fmt::format("{} '{}' is not a number", what, word));
    return value;
}

MouseButton ParseButton(const std::string& word) {
    for (size_t i = 0; i < kButtonNames.size(); ++i) {
        // The index is accepted as well as the name: 1 and right both mean the right button, but
        // 01 is unknown.
        if (AsciiEqualsNoCase(word, kButtonNames[i]) || word == std::to_string(i))
            return static_cast<MouseButton>(i);
    }
    throw ParseError(fmt::format("unknown mouse button '{}' (Left, Right or Middle)", word));
}

void ExpectArgs(const std::vector<std::string>& words, std::string_view event, size_t min,
                size_t max, std::string_view usage) {
    // Leaves out the frame and the event name. The subtraction would wrap around for fewer than
    // two words; ParseLine has ruled that out before it calls this.
    const size_t n = words.size() - 2;
    if (n < min || n > max) throw ParseError(fmt::format("{} takes {}", event, usage));
}

glm::vec2 ParsePosition(const std::vector<std::string>& words, size_t first) {
    // Reads two words without a bounds check, so callers must have checked the word count first.
    return {ParseNumber(words[first], "x"), ParseNumber(words[first + 1], "y")};
}

ScriptEvent ParseLine(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ParseError("a line needs a frame number and an event");
    ScriptEvent e;
    e.frame = ParseInteger(words[0], "frame");
    if (e.frame < 0) throw ParseError(fmt::format("frame {} is negative", e.frame));
    const std::string& name = words[1];
    std::optional<ScriptEventKind> kind;
    for (const EventName& n : kEventNames) {
        // Letter case is ignored, so mousedown works like MouseDown.
        if (AsciiEqualsNoCase(n.name, name)) kind = n.kind;
    }
    if (!kind) throw ParseError(fmt::format("unknown event '{}' (known: {})", name, kEventList));
    e.kind = *kind;
    switch (e.kind) {
        case ScriptEventKind::TouchDown:
        case ScriptEventKind::TouchMove:
            ExpectArgs(words, name, 3, 3, "a finger id, x and y");
            e.fingerId = ParseInteger(words[2], "finger id");
            e.position = ParsePosition(words, 3);
            e.hasPosition = true;
            break;
        case ScriptEventKind::TouchUp:
            ExpectArgs(words, name, 1, 1, "a finger id");
            e.fingerId = ParseInteger(words[2], "finger id");
            break;
        case ScriptEventKind::MouseMove:
            ExpectArgs(words, name, 2, 2, "x and y");
            e.position = ParsePosition(words, 2);
            e.hasPosition = true;
            break;
        case ScriptEventKind::MouseDown:
        case ScriptEventKind::MouseUp:
            // The count is checked by hand because ExpectArgs knows only a range, and 1 to 3
            // arguments would let through an x without a y. MouseDown Left 10 has four words and
            // fails here.
            if (words.size() != 3 && words.size() != 5)
                throw ParseError(fmt::format("{} takes a button, optionally with x and y", name));
            e.button = ParseButton(words[2]);
            if (words.size() == 5) {
                e.position = ParsePosition(words, 3);
                e.hasPosition = true;
            }
            break;
        case ScriptEventKind::Scroll:
            ExpectArgs(words, name, 1, 1, "a number of steps");
            e.amount = ParseNumber(words[2], "steps");
            break;
        case ScriptEventKind::KeyDown:
        case ScriptEventKind::KeyUp: {
            ExpectArgs(words, name, 1, 1, "a key name");
            const auto key = KeyFromName(words[2]);
            // None is refused as well, because InputState::KeyChange ignores it and the line would
            // silently do nothing.
            if (!key || *key == KeyCode::None)
                throw ParseError(fmt::format("unknown key '{}'", words[2]));
            e.key = *key;
            break;
        }
        case ScriptEventKind::Text:
            ExpectArgs(words, name, 1, 1, "one quoted text");
            // Tests for the marker that SplitWords leaves at the front of quoted words. The substr
            // below removes it, so Text "" gives an empty text and is valid.
            if (words[2].empty() || words[2][0] != '"')
                throw ParseError("Text takes one quoted text, as in Text \"abc\"");
            e.text = words[2].substr(1);
            break;
        case ScriptEventKind::Focus:
            ExpectArgs(words, name, 1, 1, "on or off");
            if (AsciiEqualsNoCase(words[2], "on")) {
                e.focused = true;
            } else if (AsciiEqualsNoCase(words[2], "off")) {
                e.focused = false;
            } else {
                throw ParseError(fmt::format("Focus takes on or off, not '{}'", words[2]));
            }
            break;
    }
    return e;
}

std::string Number(float v) {
    // With no precision given, fmt writes the shortest digits that read back as the same float, so
    // formatting and parsing again doesn't shift a position.
    return fmt::format("{}", v);
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            // A raw line feed would cut the event in two, since ParseInputScript splits the text
            // at line feeds before it looks at quotes. The escapes written here are those
            // SplitWords resolves.
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace

InputScriptResult ParseInputScript(std::string_view text, std::string_view sourceName) {
    std::vector<ScriptEvent> events;
    int lineNumber = 0;
    int64_t lastFrame = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        // find returns npos on a last line without a line feed, and min turns that into the end of
        // the text. For "a\nb" the first pass has end 1 and pos 2, the second has end 3, which is
        // the size, and stops.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        try {
            // Checked before splitting, so an overlong line costs no word building. The length
            // leaves out the line feed but counts a carriage return.
            if (line.size() > kMaxInputScriptLine)
                throw ParseError(
                    fmt::format("the line is longer than {} bytes", kMaxInputScriptLine));
            const auto words = SplitWords(line);
            // This also skips the end test below the try block. On a blank last line pos is
            // already one past the size, so the loop condition ends the loop instead.
            if (words.empty()) continue;
            ScriptEvent e = ParseLine(words);
            // Equal frames are allowed, and events of one frame keep their order in the text.
            // Apply depends on this order, as it stops at the first event that lies in the future.
            if (e.frame < lastFrame)
                throw ParseError(fmt::format("frame {} comes after frame {}; frames never go down",
                                             e.frame, lastFrame));
            lastFrame = e.frame;
            e.line = lineNumber;
            events.push_back(std::move(e));
        } catch (const ParseError& error) {
            return Fail(fmt::format("{}:{}: {}", sourceName, lineNumber, error.message));
        }
        if (end == text.size()) break;
    }
    return events;
}

InputScriptResult LoadInputScript(const std::string& path) {
    std::error_code ec;
    // Only a regular file: a device or a pipe could feed the reader without end.
    const auto status = std::filesystem::status(path, ec);
    // A missing path or a failed status call is let through on purpose: opening the stream below
    // then fails and gives the system's reason.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Fail(fmt::format("{}: the input script is not a regular file", path));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(
            fmt::format("{}: cannot read the input script: {}", path, std::strerror(errno)));
    std::string content;
    char chunk[1 << 16];
    // The last, short read puts the stream in a failed state but still has a count above zero, so
    // its bytes are appended; the read after it counts zero and ends the loop. The size is tested
    // before each read, so content grows past the limit by at most one chunk.
    while (content.size() <= kMaxInputScriptBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        content.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMaxInputScriptBytes)
        return Fail(fmt::format("{}: the input script is larger than {} bytes", path,
                                kMaxInputScriptBytes));
    return ParseInputScript(content, path);
}

std::string FormatScriptEvent(const ScriptEvent& e) {
    std::string_view name;
    for (const EventName& n : kEventNames) {
        if (n.kind == e.kind) name = n.name;
    }
    // The source line number is not written, so an event that is formatted and parsed again gets
    // the line it then stands on.
    std::string out = fmt::format("{} {}", e.frame, name);
    switch (e.kind) {
        case ScriptEventKind::TouchDown:
        case ScriptEventKind::TouchMove:
            out += fmt::format(" {} {} {}", e.fingerId, Number(e.position.x), Number(e.position.y));
            break;
        case ScriptEventKind::TouchUp:
            out += fmt::format(" {}", e.fingerId);
            break;
        case ScriptEventKind::MouseMove:
            out += fmt::format(" {} {}", Number(e.position.x), Number(e.position.y));
            break;
        case ScriptEventKind::MouseDown:
        case ScriptEventKind::MouseUp:
            // The button is used as an index without a check, so it must be one of the three named
            // ones.
            out += fmt::format(" {}", kButtonNames[static_cast<size_t>(e.button)]);
            if (e.hasPosition)
                out += fmt::format(" {} {}", Number(e.position.x), Number(e.position.y));
            break;
        case ScriptEventKind::Scroll:
            out += fmt::format(" {}", Number(e.amount));
            break;
        case ScriptEventKind::KeyDown:
        case ScriptEventKind::KeyUp:
            out += fmt::format(" {}", KeyName(e.key));
            break;
        case ScriptEventKind::Text:
            out += fmt::format(" {}", Quote(e.text));
            break;
        case ScriptEventKind::Focus:
            out += e.focused ? " on" : " off";
            break;
    }
    return out;
}

void InputScriptPlayer::Apply(int64_t frame, InputState& state) {
    // Events of skipped frames are caught up: with events at frames 3 and 5, a first call with
    // frame 5 applies both. Call this after InputState::BeginFrame, which would otherwise wipe the
    // presses, text and scroll just applied before they can be read. Since next_ only moves
    // forward, calling again with an earlier frame applies nothing.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEventKind::TouchDown:
                state.FingerDown(e.fingerId, e.position);
                break;
            case ScriptEventKind::TouchMove:
                state.FingerMove(e.fingerId, e.position);
                break;
            case ScriptEventKind::TouchUp:
                state.FingerUp(e.fingerId);
                break;
            case ScriptEventKind::MouseMove:
                state.MouseMoveTo(e.position);
                break;
            case ScriptEventKind::MouseDown:
            case ScriptEventKind::MouseUp:
                // The pointer moves before the button changes, in the same order as for real mouse
                // events in HandleSdlEvent.
                if (e.hasPosition) state.MouseMoveTo(e.position);
                state.MouseButtonChange(e.button, e.kind == ScriptEventKind::MouseDown);
                break;
            case ScriptEventKind::Scroll:
                state.MouseScroll(e.amount);
                break;
            case ScriptEventKind::KeyDown:
            case ScriptEventKind::KeyUp:
                state.KeyChange(e.key, e.kind == ScriptEventKind::KeyDown);
                break;
            case ScriptEventKind::Text:
                state.AddText(e.text);
                break;
            case ScriptEventKind::Focus:
                state.FocusChanged(e.focused);
                break;
        }
    }
}

}  // namespace rf
