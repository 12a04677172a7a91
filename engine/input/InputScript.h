#pragma once
// Scripted input: a text of timed events that replays a run exactly.
//
// One event per line: the frame number (0 is the first frame), the event and its arguments,
// separated by spaces. Positions are screen pixels, origin bottom-left, y up. '#' starts a
// comment; blank lines are skipped; frame numbers never go down.
//
//   0   MouseMove  360 640
//   3   MouseDown  Left            # a button, optionally with a position: MouseDown Left 10 20
//   5   MouseUp    Left
//   10  TouchDown  0 100 200       # finger id, x, y
//   11  TouchMove  0 120 200
//   12  TouchUp    0
//   20  KeyDown    Space           # key names as in KeyCode, any letter case
//   21  KeyUp      Space
//   22  Text       "Ann \"A\" Lee"  # typed text; escapes \" \\ \n
//   23  Scroll     -1.5
//   30  Focus      off             # on or off

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputState.h"

namespace rf {

/// What a scripted event does.
enum class ScriptEventKind {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Scroll,
    KeyDown,
    KeyUp,
    Text,
    Focus,
};

/// One event of a script.
struct ScriptEvent {
    int64_t frame = 0;                                  ///< frame it plays in, from 0
    ScriptEventKind kind = ScriptEventKind::MouseMove;  ///< what it does
    int64_t fingerId = 0;                               ///< the finger of touch events
    glm::vec2 position{0.0f};                           ///< screen point of touch and mouse events
    bool hasPosition = false;                           ///< MouseDown and MouseUp may carry one
    MouseButton button = MouseButton::Left;             ///< the button of MouseDown and MouseUp
    KeyCode key = KeyCode::None;                        ///< the key of KeyDown and KeyUp
    std::string text;                                   ///< typed text of Text events (UTF-8)
    float amount = 0.0f;                                ///< Scroll steps
    bool focused = true;                                ///< Focus on or off
    int line = 0;                                       ///< line in the source, from 1

    bool operator==(const ScriptEvent&) const = default;
};

/// The events of a parsed script in order, or the first error found ("name:line: message").
using InputScriptResult = Result<std::vector<ScriptEvent>>;

/// The largest script file read, in bytes.
inline constexpr std::size_t kMaxInputScriptBytes = 16u << 20;
/// The longest line of a script, in bytes.
inline constexpr std::size_t kMaxInputScriptLine = 4096;

/// Parses a script text; sourceName names it in errors.
InputScriptResult ParseInputScript(std::string_view text, std::string_view sourceName);
/// Reads and parses a script file: a regular file of at most kMaxInputScriptBytes.
InputScriptResult LoadInputScript(const std::string& path);
/// Writes one event as a script line (without the line end).
std::string FormatScriptEvent(const ScriptEvent& event);

/// Plays a parsed script into an input state, frame by frame.
class InputScriptPlayer {
public:
    InputScriptPlayer() = default;
    /// Takes the events of a parsed script.
    explicit InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    /// Applies, in order, every event not yet applied whose frame is at most this one.
    void Apply(int64_t frame, InputState& state);
    /// True once every event was applied.
    bool Finished() const { return next_ >= events_.size(); }
    /// The frame of the last event, or -1 for an empty script.
    int64_t LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

}  // namespace rf
