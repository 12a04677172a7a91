/*
 * Loads small scenes that hold one sound component and checks, frame by frame, when music or a
 * pooled sound starts, how far it has played and what ends it. The scenes are built as JSON text,
 * and the checks read the music source and the pool through the base fixture. Times are counted in
 * frames of 1/60 s, and a source has already advanced by one frame at the end of the frame that
 * starts it.
 */
#include <string>
#include <vector>

#include "game/audiofx/AudioFxTestSupport.h"
#include "game/audiofx/AudioManager.h"

namespace ringfall::test {
namespace {

class SceneAudioTest : public AudioFxTest {
protected:
    void SetUp() override {
        AudioFxTest::SetUp();
        AudioManager::Init();
        // A fresh install has its switches off, so they are turned on before a test expects to
        // hear anything.
        AudioManager::EnableAllAudioEffects();
    }
    rf::Scene& Load(const std::string& components, const std::string& name = "Scene",
                    rf::LoadSceneMode mode = rf::LoadSceneMode::Additive) {
        return t.LoadScene(
            R"({"objects": [{"name": "Sound", "components": [)" + components + "]}]}", name, mode);
    }
};

std::string Starter(const std::string& clip, float delay) {
    return R"({"type": "BGMStarter", "bgmClip": "sounds/)" + clip +
           R"(", "volume": 0.5, "delay": )" + std::to_string(delay) + "}";
}

TEST_F(SceneAudioTest, BGMStarterStartsOnTheFirstFrameOrAfterItsDelay) {
    struct Case {
        float delay;
        int framesBefore;  // frames after the first one during which nothing plays
    };
    // A delay of 2 s is 120 frames: the first Step and the 119 after it stay silent, and frame 121
    // starts the music. Delays of 0 and -1 both start in the first frame.
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{2, 119}}) {
        SCOPED_TRACE(c.delay);
        AudioManager::StopBGM();
        rf::Scene& scene = Load(Starter("win", c.delay));
        t.Step();
        EXPECT_EQ(Music().IsPlaying(), c.framesBefore == 0);
        t.Step(c.framesBefore);
        EXPECT_EQ(Music().IsPlaying(), c.framesBefore == 0);
        t.Step();
        EXPECT_TRUE(Music().IsPlaying());
        EXPECT_EQ(Music().clip, Clip("win"));
        EXPECT_FLOAT_EQ(Music().volume, 0.5f);
        rf::SceneManager::UnloadScene(scene.Name());
        t.Step();
    }
}

TEST_F(SceneAudioTest, ADelayedStartEndsWithItsScene) {
    rf::Scene& scene = Load(Starter("win", 1));
    t.Step(30);
    rf::SceneManager::UnloadScene(scene.Name());
    // The start would fall due after 60 frames. 30 + 60 goes well past that, so silence means the
    // unload cancelled it.
    t.Step(60);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SceneAudioTest, MusicRunsOnAcrossScenesWithTheSameClip) {
    Load(Starter("music_loop", 0), "First", rf::LoadSceneMode::Single);
    t.Step(61);
    Load(Starter("music_loop", 0), "Second", rf::LoadSceneMode::Single);
    t.Step();
    // 61 frames under "First" and one under "Second" make 62; a restart would read 1/60 s, as it
    // does for the new clip below.
    EXPECT_NEAR(Music().GetTime(), 62.0f / 60.0f, 1e-4f) << "the same clip is not restarted";
    Load(Starter("win", 0), "Third", rf::LoadSceneMode::Single);
    t.Step();
    EXPECT_EQ(Music().clip, Clip("win"));
    EXPECT_NEAR(Music().GetTime(), 1.0f / 60.0f, 1e-4f);
}

TEST_F(SceneAudioTest, AClipComponentPlaysItsRangeOnlyWhenItHasOne) {
    struct Case {
        float start;
        float end;
        bool ranged;
    };
    // Only an end later than the start makes a range: {2, 1} and {1, 1} count as no range, just
    // like {0, 0}.
    const std::vector<Case> cases = {{1, 2.5f, true}, {0, 0, false}, {2, 1, false}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        AudioManager::ToggleSound();  // off and on: every pooled source is idle again
        AudioManager::ToggleSound();
        rf::Scene& scene =
            Load(R"({"type": "NoxaAMAudioClip", "rawClip": "sounds/music_loop",
            "playOnStart": true, "volume": 0.5, "startTime": )" +
                 std::to_string(c.start) + R"(, "endTime": )" + std::to_string(c.end) + "}");
        t.Step();
        // Each case has to reuse the one pooled source, otherwise Pooled(0) below could be a
        // source left from an earlier case.
        ASSERT_EQ(PoolSize(), 1u);
        rf::AudioSource& source = Pooled(0);
        if (c.ranged) {
            EXPECT_NEAR(source.GetTime(), c.start + 1.0f / 60.0f, 1e-4f);
            EXPECT_EQ(source.volume, 0.5f);
        }
        // 1.5 s is 90 frames: 1 + 88 leave the ranged sound still playing, and the next Step ends
        // it.
        t.Step(88);
        EXPECT_TRUE(source.IsPlaying());
        t.Step();
        EXPECT_EQ(source.IsPlaying(), !c.ranged) << "a range of 1.5 s ends, the clip plays on";
        rf::SceneManager::UnloadScene(scene.Name());
        t.Step();
    }
    AudioManager::ToggleSound();
    AudioManager::ToggleSound();
    Load(R"({"type": "NoxaAMAudioClip", "rawClip": "sounds/pop"})");
    t.Step();
    EXPECT_FALSE(Pooled(0).IsPlaying()) << "without playOnStart nothing plays";
}

}  // namespace
}  // namespace ringfall::test
