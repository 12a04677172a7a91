/*
 * Runs audio components inside a headless engine, on objects from scene JSON or made in code, and
 * checks what reaches the mixer, the log and the files written. Each test builds its TestEngine
 * before it touches AudioSystem::Current(), assets or objects, and t.Step() then moves game frames
 * and the audio clock together, 1/60 s a step on the null device. Two tests instead send the mix
 * through SDL's disk driver, whose own pace moves the clock. Where a file is written by the
 * engine, an inner scope ends the engine before the file is read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestHelpers.h"
#include "engine/core/Core.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

using test::TestEngine;

// Music leaves playOnAwake out to show its default, while Quiet turns it off.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Music", "components": [
        { "type": "AudioSource", "clip": "sounds/music_loop", "volume": 0.5, "loop": true } ] },
    { "name": "Quiet", "components": [
        { "type": "AudioSource", "clip": "sounds/pop", "playOnAwake": false, "mute": true } ] },
    { "name": "Ears", "components": [ { "type": "AudioListener" } ] }
  ]
})";

// The object must exist and carry an AudioSource, as neither pointer is checked before use.
AudioSource& SourceOn(const char* name) {
    return *GameObject::Find(name)->GetComponent<AudioSource>();
}

// Pulls frames straight from the current mixer, between engine steps, and returns the right
// channel of the last one. Each call moves the audio clock and uses up that many frames of what is
// playing, so the clips must be long enough. frames must be at least 1, or back() would read an
// empty vector.
float MixOne(int frames = 16) {
    std::vector<float> out(static_cast<std::size_t>(frames * Mixer::kChannels));
    AudioSystem::Current()->GetMixer().Mix(out.data(), frames);
    return out.back();
}

TEST(AudioSourceTest, SceneFieldsLoadAndTheClockFollowsHeadlessFrames) {
    TestEngine t;
    EXPECT_FALSE(AudioSystem::Current()->Device().IsOpen()) << "headless runs use the null device";
    t.LoadScene(kScene);
    AudioSource& music = SourceOn("Music");
    AudioSource& quiet = SourceOn("Quiet");
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->Name(), "music_loop");
    EXPECT_EQ(music.volume, 0.5f);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.IsPlaying()) << "playOnAwake is on by default";
    EXPECT_TRUE(quiet.mute);
    EXPECT_FALSE(quiet.IsPlaying());
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/pop"), quiet.clip) << "clips are shared assets";

    t.Step(600);  // ten seconds: past the end of the eight-second loop
    EXPECT_EQ(AudioSystem::Current()->GetMixer().FramesMixed(), 10 * kMixerRate);
    EXPECT_DOUBLE_EQ(AudioSettings::DspTime(), 10.0);
    EXPECT_TRUE(music.IsPlaying());
    // Ten seconds played less one full turn of eight leaves the position at 2 s.
    EXPECT_NEAR(music.GetTime(), 2.0f, 1e-4f);
}

TEST(AudioSourceTest, MissingAndBrokenClipsAreReportedNotPlayed) {
    const std::string dir = test::MakeTempDir();
    std::filesystem::create_directories(dir + "/sounds");
    // The file exists and starts with the Ogg page marker but holds no page, so it fails in
    // decoding, while sounds/absent fails for want of a file. The temporary stream closes at the
    // end of this statement, so the bytes are on disk before the load.
    std::ofstream(dir + "/sounds/broken.ogg") << "OggS but nothing more";
    EngineConfig config = TestEngine::DefaultConfig();
    config.assetDir = dir;
    {
        TestEngine t(config);
        EXPECT_EQ(Assets::Load<AudioClip>("sounds/broken"), nullptr);
        // Counted before the scenes below ask for the same clip again.
        EXPECT_EQ(t.log().CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(t.log().Contains("'broken'"));
        for (const char* path : {"sounds/broken", "sounds/absent"}) {
            SCOPED_TRACE(path);
            const std::string scene = std::string(R"({"objects": [{"name": "S", "components": [
                {"type": "AudioSource", "clip": ")") +
                                      path + R"("}]}]})";
            try {
                t.LoadScene(scene);
                // ADD_FAILURE does not return, so the second path is still tried if the first
                // scene loads.
                ADD_FAILURE() << "the scene loaded";
            } catch (const SceneError& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("clip"), std::string::npos) << e.what();
            }
        }
        // A source without a clip plays nothing, and one-shots of no clip are ignored.
        AudioSource& empty = GameObject::Create("Empty").AddComponent<AudioSource>();
        empty.Play();
        empty.PlayOneShot(nullptr);
        EXPECT_FALSE(empty.IsPlaying());
    }
    test::RemoveTree(dir);
}

TEST(AudioSourceTest, ARangeEndsOnTheAudioClock) {
    TestEngine t;
    AudioSource& source = GameObject::Create("Fx").AddComponent<AudioSource>();
    source.clip = Assets::Load<AudioClip>("sounds/music_loop");
    // Moves the clock off zero, to 7/60 s, so that an end time counted from the start of the
    // engine would stop the clip too early.
    t.Step(7);
    // The range from 1 s to 2.5 s of the clip, the way the game's effects cut a clip.
    source.SetTime(1.0f);
    source.Play();
    // The end is a time on the audio clock, not a position in the clip: 1.5 s from now is position
    // 2.5 s, as playback starts at 1 s.
    source.SetScheduledEndTime(AudioSettings::DspTime() + 1.5);
    EXPECT_FLOAT_EQ(source.GetTime(), 1.0f);
    // 89 steps mix 71200 frames, 800 short of the 72000 in 1.5 s, so the next step lands exactly
    // on the stop.
    t.Step(89);  // 1.4833 s of the clock
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 1.0f + 89.0f / 60.0f, 1e-5f);
    t.Step(1);  // 1.5 s: the scheduled stop
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
}

TEST(AudioSourceTest, FieldWritesReachLiveVoicesByTheEndOfTheFrame) {
    TestEngine t;
    AudioSource& source = GameObject::Create("Fx").AddComponent<AudioSource>();
    // The shots add up to 0.5 * 0.5 + 0.25 = 0.5. The values are powers of two, so the sums stay
    // exact and can be compared with EXPECT_EQ. A clip of one second outlasts all the steps and
    // mixes below.
    source.PlayOneShot(test::ConstantClip(0.5f, kMixerRate), 0.5f);
    source.PlayOneShot(test::ConstantClip(0.25f, kMixerRate));
    EXPECT_EQ(MixOne(), 0.5f);
    // A plain field write, carried to the voices by the step that follows: 0.5 * 0.5 = 0.25.
    source.volume = 0.5f;
    t.Step();
    EXPECT_EQ(MixOne(), 0.25f);
    // The listener volume needs no step: the very next mix is halved, to 0.125.
    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(MixOne(), 0.125f);
    source.mute = true;
    t.Step();
    EXPECT_EQ(MixOne(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying()) << "Stop also ends one-shots";
}

TEST(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    TestEngine t;
    t.LoadScene(kScene);
    GameObject& object = *GameObject::Find("Music");
    AudioSource& music = SourceOn("Music");
    // Gives the source a second voice, so that deactivating must end the one-shot as well as the
    // looping clip.
    music.PlayOneShot(Assets::Load<AudioClip>("sounds/tap"));
    object.SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(t.log().Contains("AudioSource on 'Music' is disabled"));
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    // Switching off the component alone must act like deactivating its whole object.
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    music.SetEnabled(true);

    Mixer& mixer = AudioSystem::Current()->GetMixer();
    // The one voice is the clip started by the last enabling. The tap and the earlier runs of the
    // clip have left none behind.
    EXPECT_EQ(mixer.LiveVoices(), 1);
    // object and music refer to what is destroyed here, so neither is used after this.
    Destroy(&object);
    t.Step();
    EXPECT_EQ(mixer.LiveVoices(), 0) << "a destroyed source leaves nothing playing";
}

TEST(AudioSystemTest, DeviceOutputPlaysTheMixAndFallsBackWhenItCannotOpen) {
    const std::string file = test::MakeTempDir() + "/mix.raw";
    {
        // Declared before the engine, so the variables are set when the device opens and are put
        // back only after the engine is gone.
        test::EnvOverride env;
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", file);
        // Asks the driver to wait 1 ms between writes instead of a buffer's real length, so the
        // clip plays faster than real time.
        env.Set("SDL_DISKAUDIODELAY", "1");
        EngineConfig config = TestEngine::DefaultConfig();
        config.options[AudioSystem::kOutputOption] = "device";
        TestEngine t(config);
        ASSERT_EQ(AudioSystem::Current()->Device().DriverName(), "disk");
        AudioSource& source = GameObject::Create("Fx").AddComponent<AudioSource>();
        source.volume = 0.5f;
        source.PlayOneShot(Assets::Load<AudioClip>("sounds/tap"));
        // The mix advances on the device's side, not by t.Step(), so the loop waits in real time,
        // with a limit that keeps a stalled device from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(source.IsPlaying());
    }
    // The file holds the clip at half volume sample for sample, from where the one-shot began.
    const ClipPtr tap =
        AudioClip::LoadFile(std::string(RINGFALL_ASSET_DIR) + "/sounds/tap.wav").Value();
    const std::vector<float> mix = test::ReadFloats(file);
    // Removes the whole temporary directory, not just the file in it.
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    std::int64_t lead = 0;  // the clip fades in from silence
    while (lead < tap->Frames() && tap->Data()[lead] == 0.0f) ++lead;
    // The file also starts with silence mixed before the one-shot. That cannot be told from the
    // clip's own leading zeros, so both are skipped and the first non-zero samples are lined up.
    std::size_t first = 0;
    while (first < mix.size() && mix[first] == 0.0f) ++first;
    // The file holds two floats a frame, so this also keeps the indexing below inside mix.
    ASSERT_GE(mix.size(), first + 2 * static_cast<std::size_t>(tap->Frames() - lead));
    for (std::int64_t i = lead; i < tap->Frames(); ++i) {
        // With lead 3, clip frame 5 is found at first + 4 (left) and first + 5 (right).
        const std::size_t at = first + 2 * static_cast<std::size_t>(i - lead);
        ASSERT_EQ(mix[at], 0.5f * tap->Data()[i]) << i;
        ASSERT_EQ(mix[at + 1], mix[at]) << i;
    }

    test::EnvOverride env;
    // SDL knows no driver of this name, so opening the device fails.
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    EngineConfig config = TestEngine::DefaultConfig();
    config.options[AudioSystem::kOutputOption] = "device";
    TestEngine t(config);
    EXPECT_FALSE(AudioSystem::Current()->Device().IsOpen());
    EXPECT_EQ(t.log().CountLevel(LogLevel::Warning), 1);
    t.Step(30);
    EXPECT_DOUBLE_EQ(AudioSettings::DspTime(), 0.5) << "the null device keeps time instead";
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// The game's loudest moment and more: the music at full volume with every effect clip started
// at once, through the disk driver. The mix written to the file never reaches full scale (the
// plain sum peaks near 2.4).
TEST(AudioSystemTest, TheLoudestClipsTogetherNeverClip) {
    const std::string file = test::MakeTempDir() + "/mix.raw";
    {
        test::EnvOverride env;
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", file);
        env.Set("SDL_DISKAUDIODELAY", "1");
        EngineConfig config = TestEngine::DefaultConfig();
        config.options[AudioSystem::kOutputOption] = "device";
        TestEngine t(config);
        ASSERT_EQ(AudioSystem::Current()->Device().DriverName(), "disk");
        AudioSource& music = GameObject::Create("Music").AddComponent<AudioSource>();
        music.clip = Assets::Load<AudioClip>("sounds/music_loop");
        // Looping keeps the music under the effects until the last of them ends.
        music.loop = true;
        music.Play();
        // A source of its own, because IsPlaying on the looping music would never turn false.
        AudioSource& effects = GameObject::Create("Effects").AddComponent<AudioSource>();
        for (const char* clip : {"sounds/win", "sounds/crash", "sounds/ring_break", "sounds/pop",
                                 "sounds/tap", "sounds/click"})
            effects.PlayOneShot(Assets::Load<AudioClip>(clip));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (effects.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(effects.IsPlaying());
    }
    const std::vector<float> mix = test::ReadFloats(file);
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    // Two floats a frame make this more than one second of sound.
    ASSERT_GT(mix.size(), 2u * kMixerRate) << "the whole of the win sound (over a second)";
    float peak = 0.0f;
    int clipped = 0;
    for (float s : mix) {
        peak = std::max(peak, std::abs(s));
        clipped += std::abs(s) >= 1.0f;
    }
    EXPECT_EQ(clipped, 0) << "samples at full scale";
    EXPECT_LE(peak, Mixer::kCeiling + 1e-6f);
    // Without a lower bound, a silent or far too quiet file would pass the checks above.
    EXPECT_GT(peak, 0.9f) << "the limiter holds the sum at its ceiling, not far below";
}

TEST(AudioSourceTest, MeterFileListsWhatEachFrameMadeHeard) {
    const std::string dir = test::MakeTempDir();
    const std::string file = dir + "/meter.txt";
    {
        EngineConfig config = TestEngine::DefaultConfig();
        config.options[AudioSystem::kMeterOption] = file;
        TestEngine t(config);
        t.Step();  // nothing plays yet: no line
        t.LoadScene(kScene);
        // Three frames with the music playing should give three lines.
        t.Step(3);
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    test::RemoveTree(dir);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(" music_loop=800"), std::string::npos) << line;  // 1/60 s at 48 kHz
        EXPECT_EQ(line.find("pop"), std::string::npos) << line;              // muted: not heard
    }
}

}  // namespace
}  // namespace rf
