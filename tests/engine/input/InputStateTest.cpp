/*
 * Checks the input state and the text scripts that feed it, with no engine or window involved. The
 * script-driven tests give a script to a small harness that parses it once; each harness frame
 * then begins the frame, applies the events scripted for it and updates the axes, and the test
 * reads the state afterwards. Two tests skip the harness and feed SDL events or key changes
 * straight into the state. The last two stay with the parser: its error texts, and events that
 * survive being formatted and parsed again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

namespace rf {
namespace {

// Runs a script frame by frame, the way the engine drives the input state.
class ScriptedFrames {
public:
    explicit ScriptedFrames(std::string_view script) {
        auto parsed = ParseInputScript(script, "test");
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        player_ = InputScriptPlayer(std::move(parsed).Value());
        state.SetScreenSize(720, 1280);
    }
    // The order matters: BeginFrame comes first to retire the edges and deltas of the frame
    // before, then the events land, and the axes are updated last so that they see the keys of
    // this frame. The time comes from the frame number, so frame 3 begins at 3/60 = 0.05 s.
    void Frame() {
        state.BeginFrame(static_cast<float>(frame_) / 60.0f);
        player_.Apply(frame_, state);
        state.UpdateAxes(1.0f / 60.0f);
        ++frame_;
    }
    InputState state;

private:
    InputScriptPlayer player_;
    int64_t frame_ = 0;
};

// Frames 2, 5, 7 and 9 have no script line and show what a touch does by itself: finger 1 falls
// from Moved to Stationary in frame 2, and after ending in frame 4 it is gone in frame 5, which
// drops the count from 2 to 1.
TEST(InputState, TouchPhasesFromAScript) {
    ScriptedFrames run(R"(
        0 TouchDown 1 100 100
        1 TouchMove 1 110 104
        3 TouchDown 2 300 300
        4 TouchUp 1
        6 TouchDown 3 50 50
        6 TouchUp 3          # down and up in one frame: Began now, Ended next frame
        8 Focus off          # focus loss cancels what is left
    )");
    // One row per frame. delta0 is the movement since the frame before, so frame 1 expects (110 -
    // 100, 104 - 100) = (10, 4); phase1 is compared when two touches are expected, and the other
    // rows leave it at its default.
    struct Expect {
        int count;
        int64_t id0;
        TouchPhase phase0;
        glm::vec2 delta0;
        TouchPhase phase1 = TouchPhase::Began;
    } frames[] = {
        {1, 1, TouchPhase::Began, {0, 0}},
        {1, 1, TouchPhase::Moved, {10, 4}},
        {1, 1, TouchPhase::Stationary, {0, 0}},
        {2, 1, TouchPhase::Stationary, {0, 0}, TouchPhase::Began},
        {2, 1, TouchPhase::Ended, {0, 0}, TouchPhase::Stationary},
        {1, 2, TouchPhase::Stationary, {0, 0}},  // the oldest remaining finger is touch 0
        {2, 2, TouchPhase::Stationary, {0, 0}, TouchPhase::Began},
        {2, 2, TouchPhase::Stationary, {0, 0}, TouchPhase::Ended},
        {1, 2, TouchPhase::Canceled, {0, 0}},
        {0, 0, TouchPhase::Canceled, {0, 0}},
    };
    for (size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        run.Frame();
        const Expect& e = frames[f];
        ASSERT_EQ(run.state.TouchCount(), e.count);
        if (e.count == 0) continue;
        const Touch& t0 = run.state.GetTouch(0);
        EXPECT_EQ(t0.fingerId, e.id0);
        EXPECT_EQ(t0.phase, e.phase0);
        EXPECT_EQ(t0.deltaPosition, e.delta0);
        if (e.count > 1) {
            EXPECT_EQ(run.state.GetTouch(1).phase, e.phase1);
        }
    }
}

TEST(InputState, TouchMovesThePointer) {
    ScriptedFrames run("0 MouseMove 5 5\n1 TouchDown 0 100 200\n2 TouchMove 0 150 250\n");
    for (int i = 0; i < 3; ++i) run.Frame();
    EXPECT_EQ(run.state.MousePosition(), glm::vec2(150, 250));
    EXPECT_EQ(run.state.GetTouch(0).rawPosition, glm::vec2(100, 200));
}

// Button and key share one table since they follow the same rule. The down edge lasts for the
// frame of the press, and frame 1, which has no event, shows held without an edge. In the release
// frame held is already false while up is true, and AnyKey goes false together with held.
TEST(InputState, MouseAndKeyEdges) {
    ScriptedFrames run(R"(
        0 MouseDown Left 10 20
        0 KeyDown Space
        2 MouseUp Left
        2 KeyUp Space
    )");
    struct Expect {
        bool down, held, up, anyKey;
    } frames[] = {{true, true, false, true},
                  {false, true, false, true},
                  {false, false, true, false},
                  {false, false, false, false}};
    for (const Expect& e : frames) {
        run.Frame();
        EXPECT_EQ(run.state.GetMouseButtonDown(MouseButton::Left), e.down);
        EXPECT_EQ(run.state.GetMouseButton(MouseButton::Left), e.held);
        EXPECT_EQ(run.state.GetMouseButtonUp(MouseButton::Left), e.up);
        EXPECT_EQ(run.state.GetKeyDown(KeyCode::Space), e.down);
        EXPECT_EQ(run.state.GetKey(KeyCode::Space), e.held);
        EXPECT_EQ(run.state.GetKeyUp(KeyCode::Space), e.up);
        EXPECT_EQ(run.state.AnyKey(), e.anyKey);
    }
    EXPECT_EQ(run.state.MousePosition(), glm::vec2(10, 20));
}

TEST(InputState, SdlEventsAreConvertedAtTheBoundary) {
    InputState s;
    s.SetScreenSize(720, 1280);
    s.BeginFrame(0.0f);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 0;  // SDL's top row
    s.HandleSdlEvent(e);
    // SDL counts rows from the top and the state from the bottom, so row 0 of 1280 becomes 1280 -
    // 1 - 0 = 1279.
    EXPECT_EQ(s.MousePosition(), glm::vec2(10, 1279));
    EXPECT_TRUE(s.GetMouseButtonDown(MouseButton::Left));

    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;  // SDL's mouse copy of a touch is not a mouse press
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_RIGHT;
    s.HandleSdlEvent(e);
    EXPECT_FALSE(s.GetMouseButtonDown(MouseButton::Right));

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    s.HandleSdlEvent(e);
    ASSERT_EQ(s.TouchCount(), 1);
    // Finger coordinates run from 0 to 1 and are scaled by the size minus one: 0.5 * 719 = 359.5,
    // and with y flipped 1279 - 0.25 * 1279 = 959.25.
    EXPECT_NEAR(s.GetTouch(0).position.x, 359.5f, 1e-3f);
    EXPECT_NEAR(s.GetTouch(0).position.y, 959.25f, 1e-3f);

    struct KeyCase {
        SDL_Keycode sdl;
        KeyCode key;
    } keys[] = {{SDLK_AC_BACK, KeyCode::Escape},
                {SDLK_ESCAPE, KeyCode::Escape},
                {SDLK_a, KeyCode::A},
                {SDLK_LEFT, KeyCode::LeftArrow},
                {SDLK_DELETE, KeyCode::Delete},
                {SDLK_PRINTSCREEN, KeyCode::Print}};
    for (const KeyCase& k : keys) {
        // A new frame drops the down edge of the case before, so the second Escape row has to earn
        // its own; the KEYUP at the end of the loop makes the next KEYDOWN a fresh press.
        s.BeginFrame(0.0f);
        e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k.sdl;
        s.HandleSdlEvent(e);
        EXPECT_TRUE(s.GetKeyDown(k.key)) << KeyName(k.key);
        e.type = SDL_KEYUP;
        s.HandleSdlEvent(e);
    }
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
}

// With 3 * 0.1 = 0.3 per step, the axis climbs to 0.3 and 0.6. Pressing A then starts again from 0
// and gives -0.3; without the snap it would read 0.6 - 0.3 = 0.3. In the last step D and LeftArrow
// pull against each other, raw is 0, and gravity takes the 0.3 back to 0.
TEST(InputState, HorizontalAxisSmoothsSnapsAndReturns) {
    // Sensitivity and gravity 3 per second, frames of 0.1 s.
    InputState s;
    struct Step {
        std::vector<KeyCode> held;
        float axis, raw;
    } steps[] = {
        {{KeyCode::RightArrow}, 0.3f, 1.0f},
        {{KeyCode::RightArrow}, 0.6f, 1.0f},
        {{KeyCode::A}, -0.3f, -1.0f},  // the opposite key snaps through 0 first
        {{}, 0.0f, 0.0f},              // gravity brings it back
        {{KeyCode::D}, 0.3f, 1.0f},
        {{KeyCode::D, KeyCode::LeftArrow}, 0.0f, 0.0f},
    };
    for (const Step& st : steps) {
        s.BeginFrame(0.0f);
        for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::A, KeyCode::D})
            s.KeyChange(k, std::find(st.held.begin(), st.held.end(), k) != st.held.end());
        s.UpdateAxes(0.1f);
        EXPECT_NEAR(s.GetAxis("Horizontal"), st.axis, 1e-5f);
        EXPECT_EQ(s.GetAxisRaw("Horizontal"), st.raw);
    }
    EXPECT_EQ(s.GetAxis("NoSuchAxis"), 0.0f);
}

TEST(InputScript, ErrorsNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x MouseMove 1 2", "test:1: frame 'x' is not a whole number"},
        {"\n-1 MouseMove 1 2", "test:2: frame -1 is negative"},
        {"0 Jump", "test:1: unknown event 'Jump'"},
        {"0 MouseMove 1", "test:1: MouseMove takes x and y"},
        {"0 MouseMove 1 nan", "test:1: y 'nan' is not a number"},
        {"0 TouchDown 1 2", "test:1: TouchDown takes a finger id, x and y"},
        {"0 MouseDown Thumb", "test:1: unknown mouse button 'Thumb'"},
        {"0 KeyDown Hyper", "test:1: unknown key 'Hyper'"},
        {"0 Text abc", "test:1: Text takes one quoted text"},
        {"0 Text \"abc", "test:1: the quoted text has no closing quote"},
        {"0 Focus maybe", "test:1: Focus takes on or off, not 'maybe'"},
        {"5 KeyDown A\n4 KeyUp A", "test:2: frame 4 comes after frame 5"},
        {"0", "test:1: a line needs a frame number and an event"},
    };
    for (const Case& c : cases) {
        const auto r = ParseInputScript(c.text, "test");
        EXPECT_FALSE(r.Ok()) << c.text;
        // rfind with start 0 matches at the very beginning or not at all, which makes this a
        // prefix check: the message may go on after the expected text.
        EXPECT_EQ(r.Error().rfind(c.error, 0), 0u) << r.Error();
    }
    const auto missing = LoadInputScript("/nonexistent/dir/input.txt");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("/nonexistent/dir/input.txt: cannot read"), std::string::npos);
}

// Names in another case ('mouseup left', 'KeyDown escape') are accepted. The raw string hands the
// backslashes to the parser untouched, so event 9, counted from 0, tests the parser's own escapes
// for quote, backslash and newline.
TEST(InputScript, FormattedEventsParseBackTheSame) {
    const char* script = R"(
        0 TouchDown 3 10.5 20
        1 TouchMove 3 11 21
        1 TouchUp 3
        2 MouseMove 1 2
        2 MouseDown Right 4 5   # trailing comment
        3 mouseup left
        4 Scroll -1.5
        5 KeyDown escape
        5 KeyUp Escape
        6 Text "say \"hi\"\\ok\nnext"
        7 Focus off
        7 Focus on
    )";
    const auto first = ParseInputScript(script, "a");
    ASSERT_TRUE(first.Ok()) << first.Error();
    ASSERT_EQ(first.Value().size(), 12u);
    EXPECT_EQ(first.Value()[9].text, "say \"hi\"\\ok\nnext");
    std::string written;
    for (const ScriptEvent& e : first.Value()) written += FormatScriptEvent(e) + "\n";
    auto second = ParseInputScript(written, "b");
    ASSERT_TRUE(second.Ok()) << second.Error();
    ASSERT_EQ(second.Value().size(), first.Value().size());
    for (size_t i = 0; i < first.Value().size(); ++i) {
        ScriptEvent a = first.Value()[i], b = second.Value()[i];
        // The line numbers are left out of the comparison: the first script opens with an empty
        // line, so its events sit one line lower than in the written text.
        a.line = b.line = 0;
        EXPECT_EQ(a, b) << FormatScriptEvent(a);
    }
}

}  // namespace
}  // namespace rf
