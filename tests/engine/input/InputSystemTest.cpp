/*
 * Runs a whole test engine and reads scripted input back through the static Input calls. The
 * script comes from a file named in the engine config, which is read while the engine is built, or
 * is handed to the input system afterwards. Each step then plays one script frame. A file that
 * cannot be used is logged and makes the engine ask to quit.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

TEST(InputSystem, PlaysAnInputFileFrameByFrame) {
    const std::string dir = test::MakeTempDir();
    const std::string file = dir + "/input.txt";
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before the engine opens it.
    std::ofstream(file) << "0 TouchDown 4 100 200\n"
                           "1 TouchMove 4 130 200\n"
                           "3 TouchUp 4\n"
                           "3 KeyDown Escape\n";
    EngineConfig config = test::TestEngine::DefaultConfig();
    config.inputFile = file;
    test::TestEngine t(config);
    struct Expect {
        int touches;
        TouchPhase phase;
        float dx;
        bool escape;
    } frames[] = {{1, TouchPhase::Began, 0, false},
                  {1, TouchPhase::Moved, 30, false},
                  {1, TouchPhase::Stationary, 0, false},
                  {1, TouchPhase::Ended, 0, true},
                  {0, TouchPhase::Canceled, 0, false}};
    for (const Expect& e : frames) {
        t.Step();
        ASSERT_EQ(Input::TouchCount(), e.touches);
        // In the last frame there is no touch 0; GetTouch then gives one with phase Canceled and
        // no movement.
        EXPECT_EQ(Input::GetTouch(0).phase, e.phase);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, e.dx);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), e.escape);
    }
    EXPECT_EQ(Input::MousePosition(), glm::vec2(130, 200)) << "the touch moved the pointer";
    EXPECT_FALSE(t.engine().QuitRequested());
    test::RemoveTree(dir);
}

TEST(InputSystem, ABrokenInputFileIsReportedAndEndsTheRun) {
    const std::string dir = test::MakeTempDir();
    const std::string text = dir + "/input.txt";
    const std::string longLine = dir + "/long.txt";
    const std::string huge = dir + "/huge.txt";
    std::ofstream(text) << "0 KeyDown Space\n2 Tap 1 2\n";
    std::ofstream(longLine) << "0 KeyDown Space\n1 Text \"" << std::string(5000, 'a') << "\"\n";
    {
        std::ofstream out(huge);
        // The lines are 16 and 14 bytes long: 700000 * 16 + 400000 * 14 = 16800000, just above the
        // cap of 16777216.
        for (int i = 0; i < 700000; ++i) out << "0 KeyDown Space\n";  // about 11 MB
        for (int i = 0; i < 400000; ++i) out << "1 KeyUp Space\n";
    }
    struct Case {
        std::string file;
        std::string error;
    } cases[] = {
        {text, text + ":2: unknown event 'Tap'"},
        {longLine, longLine + ":2: the line is longer than 4096 bytes"},
        {huge, huge + ": the input script is larger than 16777216 bytes"},
        {dir, dir + ": the input script is not a regular file"},
        {"/dev/zero", "/dev/zero: the input script is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EngineConfig config = test::TestEngine::DefaultConfig();
        config.inputFile = c.file;
        test::TestEngine t(config);
        // No step is taken: the failure is already visible once the engine is built.
        EXPECT_TRUE(t.log().Contains(c.error));
        EXPECT_TRUE(t.engine().QuitRequested());
        EXPECT_EQ(t.engine().ExitStatus(), 2);
    }
    test::RemoveTree(dir);
}

TEST(InputSystem, ScriptedFocusLossReachesTheEngine) {
    test::TestEngine t;
    auto script = ParseInputScript("0 TouchDown 1 5 5\n1 Focus off\n2 Focus on\n", "focus");
    ASSERT_TRUE(script.Ok()) << script.Error();
    t.engine().GetSystem<InputSystem>()->Play(script.Value());
    // Two steps play frames 0 and 1, so the touch begins and is then cancelled by the focus loss;
    // the third step brings focus back, and the cancelled touch is gone.
    t.Step(2);
    EXPECT_FALSE(t.engine().Focused());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    t.Step();
    EXPECT_TRUE(t.engine().Focused());
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace rf
