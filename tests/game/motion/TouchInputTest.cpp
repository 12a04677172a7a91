/*
 * Feeds scripted mouse and touch events to the engine and checks, frame by frame, what a captured
 * sample and the touch tracker make of them. A script is queued first, then each step plays one of
 * its frames, and samples are captured after the step. The sample describes the current frame
 * only, while the tracker on an object also remembers where the last touch began. A panel scene
 * adds the rule that a pointer over the interface starts no touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MotionTestSupport.h"
#include "game/motion/TouchMoveInput.h"
#include "game/motion/TouchSample.h"

namespace ringfall {
namespace {

using motiontest::Play;
using rf::TouchPhase;

struct Expected {
    bool touched;
    TouchPhase phase;
    glm::vec2 position;
    bool mouse;
};

// Entry i is compared after step i + 1, which plays the script's frame i, so the list needs one
// entry for each frame, including those without an event.
void ExpectSamples(rf::test::TestEngine& t, const std::vector<Expected>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        t.Step();
        const TouchSample s = TouchSample::Capture();
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(s.Touched(), frames[i].touched);
        EXPECT_EQ(s.Phase(), frames[i].phase);
        EXPECT_EQ(s.Position(), frames[i].position);
        EXPECT_EQ(s.IsMouse(), frames[i].mouse);
        // The platform touch is there only when a finger supplied the sample; a mouse press counts
        // as touched but carries none.
        EXPECT_EQ(s.Touch().has_value(), frames[i].touched && !frames[i].mouse);
        EXPECT_EQ(s.TouchedAndNotUI(), frames[i].touched) << "no interface in the scene";
        EXPECT_FLOAT_EQ(s.Time(), static_cast<float>(rf::Time::Now()));
    }
}

TEST(TouchSample, MouseGivesBeganMovedWhileHeldEndedThenNothing) {
    rf::test::TestEngine t;
    Play(t,
         "0 MouseMove 50 60\n"
         "1 MouseDown Left\n"
         "3 MouseMove 70 65\n"
         "4 MouseUp Left\n");
    // A mouse held still reports Moved, where a resting finger reports Stationary. The release
    // still counts as touched for one frame, and after it the position falls back to zero.
    ExpectSamples(t, {{false, TouchPhase::Canceled, {0, 0}, false},
                      {true, TouchPhase::Began, {50, 60}, true},
                      {true, TouchPhase::Moved, {50, 60}, true},  // held without motion
                      {true, TouchPhase::Moved, {70, 65}, true},
                      {true, TouchPhase::Ended, {70, 65}, true},
                      {false, TouchPhase::Canceled, {0, 0}, false}});
}

TEST(TouchSample, TouchZeroGivesEveryPhaseAndWinsOverTheMouse) {
    rf::test::TestEngine t;
    Play(t,
         "0 MouseDown Left 5 5\n"
         "0 TouchDown 7 100 200\n"
         "1 TouchDown 8 300 300\n"  // a second finger changes nothing
         "1 TouchMove 7 130 200\n"
         "3 TouchUp 7\n");
    // The mouse goes down in frame 0 as well and is never released, yet no frame reports it. The
    // release gives no coordinates, so the last position, 130, stays.
    ExpectSamples(t, {{true, TouchPhase::Began, {100, 200}, false},
                      {true, TouchPhase::Moved, {130, 200}, false},
                      {true, TouchPhase::Stationary, {130, 200}, false},
                      {true, TouchPhase::Ended, {130, 200}, false}});
    // No step has run since the last frame, so this captures the release again. The id is the
    // script's 7, not the touch's index 0.
    EXPECT_EQ(TouchSample::Capture().Touch()->fingerId, 7);
}

// A full-width panel over the bottom 200 pixels of the 720x1280 screen.
constexpr const char* kPanelScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Panel", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "sizeDelta": [0, 200] },
          { "type": "UiImage" } ] } ] } ] })";

TEST(TouchSample, APointerOverTheInterfaceIsNoTapAndStartsNoTouch) {
    rf::test::TestEngine t;
    t.LoadScene(kPanelScene);
    auto& tracker = motiontest::MakeObject("Ball").AddComponent<TouchMoveInput>();
    // Down on the panel, dragged up off it, released; then a press off the panel.
    Play(t,
         "0 TouchDown 1 360 100\n"
         "1 TouchMove 1 360 400\n"
         "2 TouchMove 1 360 420\n"
         "3 TouchUp 1\n"
         "5 TouchDown 2 360 600\n");
    // The touch at height 100 lies inside the panel, which covers heights 0 to 200. The later
    // points at 400, 420 and 600 are above it.
    t.Step();
    EXPECT_TRUE(TouchSample::Capture().IsOverUI());
    EXPECT_FALSE(TouchSample::Capture().TouchedAndNotUI());
    EXPECT_TRUE(TouchSample::IsTouchOverUI());
    EXPECT_FALSE(tracker.BeginTouch().has_value()) << "a touch over the panel starts nothing";
    EXPECT_FALSE(tracker.TouchedAndNotUITouch());

    t.Step();  // off the panel in mid-drag: no touch has started yet, so this one starts
    ASSERT_TRUE(tracker.BeginTouch().has_value());
    EXPECT_EQ(tracker.BeginTouch()->Position(), glm::vec2(360, 400));
    EXPECT_EQ(tracker.BeginTouch()->Phase(), TouchPhase::Moved);
    EXPECT_TRUE(tracker.TouchedAndNotUITouch());

    t.Step();  // the drag goes on: the start stays
    EXPECT_EQ(tracker.BeginTouch()->Position(), glm::vec2(360, 400));
    EXPECT_EQ(tracker.TouchDelta(), glm::vec2(0, 20)) << "the platform's delta of touch 0";

    // These are the script's frames 3, the release, and 4, which has no event. The tracker's
    // current sample is untouched by then, but its start is cleared only by a newer touch.
    t.Step(2);  // ended, then nothing pressed: the start of the last touch is kept
    EXPECT_FALSE(tracker.CurrentTouch()->Touched());
    EXPECT_FALSE(tracker.TouchedAndNotUITouch());
    EXPECT_EQ(tracker.BeginTouch()->Position(), glm::vec2(360, 400));

    t.Step();  // a new press begins a new touch
    EXPECT_EQ(tracker.BeginTouch()->Position(), glm::vec2(360, 600));
    EXPECT_EQ(tracker.BeginTouch()->Phase(), TouchPhase::Began);
}

TEST(TouchMoveInput, MouseDeltaIsZeroOnThePressAndThePointerMoveAfter) {
    rf::test::TestEngine t;
    auto& tracker = motiontest::MakeObject("Ball").AddComponent<TouchMoveInput>();
    EXPECT_FALSE(tracker.TouchedAndNotUITouch()) << "before the first step";
    EXPECT_EQ(tracker.TouchDelta(), glm::vec2(0, 0));
    Play(t,
         "0 MouseDown Left 100 100\n"
         "1 MouseMove 140 90\n"
         "2 MouseMove 150 90\n"
         "3 MouseUp Left\n");
    // Each delta is the pointer's move since the frame before: from (100, 100) to (140, 90) gives
    // (40, -10). The release frame still counts as a drag with no movement, and the fifth frame
    // has no press, so its delta is not compared.
    struct {
        glm::vec2 delta;
        bool drag;
    } frames[] = {{{0, 0}, true}, {{40, -10}, true}, {{10, 0}, true}, {{0, 0}, true}, {{}, false}};
    for (auto& f : frames) {
        t.Step();
        EXPECT_EQ(tracker.TouchedAndNotUITouch(), f.drag);
        if (f.drag) {
            EXPECT_EQ(tracker.TouchDelta(), f.delta);
        }
    }
    EXPECT_EQ(tracker.BeginTouch()->Position(), glm::vec2(100, 100));
}

}  // namespace
}  // namespace ringfall
