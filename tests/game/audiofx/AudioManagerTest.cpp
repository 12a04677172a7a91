/*
 * Checks AudioManager's switches, music source, effect pool and haptics against a headless engine.
 * The switches live in Prefs under profile-scoped keys and are cached after the first read, while
 * sources exist only once a manager has been made by Init and a sound needs one. A call therefore
 * passes the switch first, then the arguments, and only then reaches a source. Time is counted in
 * steps of 1/60 s, so 60 steps move a playing clip on by one second.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/audiofx/AudioFxTestSupport.h"
#include "game/audiofx/AudioManager.h"

namespace ringfall::test {
namespace {

using rf::Prefs;

// Handed to Prefs as the fallback, and a value no test stores, so getting it back means the key
// holds nothing of the requested type.
constexpr float kAbsent = -5.0f;

class AudioManagerTest : public AudioFxTest {};

TEST_F(AudioManagerTest, AFreshInstallIsSilentUntilEverythingIsEnabled) {
    AudioManager::Init();
    EXPECT_FALSE(AudioManager::IsMusicOn());
    EXPECT_FALSE(AudioManager::IsSoundOn());
    EXPECT_FALSE(AudioManager::IsVibrationOn());
    // These three calls are made with all switches off. The effect and the haptic are dropped for
    // good, whereas the music is remembered and starts once music is enabled.
    AudioManager::PlayEffect(Clip("tap"));
    AudioManager::PlayTapticImpact(HapticImpactStyle::Heavy, true);
    AudioManager::PlayBGM(Clip("music_loop"));
    EXPECT_EQ(PoolSize(), 0u) << "no source is made for a sound that is switched off";
    EXPECT_TRUE(haptics.Calls().empty());
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FALSE(Prefs::HasKey("Default:MusicVoice")) << "reading a switch stores nothing";

    AudioManager::EnableAllAudioEffects();
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_TRUE(AudioManager::IsSoundOn());
    EXPECT_TRUE(AudioManager::IsVibrationOn());
    EXPECT_TRUE(Music().IsPlaying()) << "the music asked for meanwhile starts";
    // The volumes are floats and the vibration switch an integer, under profile-scoped keys.
    EXPECT_EQ(Prefs::GetFloat("Default:MusicVoice", kAbsent), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Default:SoundVoice", kAbsent), 1.0f);
    EXPECT_EQ(Prefs::GetInt("Default:VibrationEnabled", -5), 1);
    // Reading a key as the other type gives the fallback, which pins down the stored type.
    // Changing a switch from float to integer would make existing preferences unreadable under the
    // same key.
    EXPECT_EQ(Prefs::GetInt("Default:MusicVoice", -5), -5);
    EXPECT_EQ(Prefs::GetInt("Default:SoundVoice", -5), -5);
    EXPECT_EQ(Prefs::GetFloat("Default:VibrationEnabled", kAbsent), kAbsent);

    // The next run of the game reads them back from the file.
    ReopenPrefs();
    // Without this the reads would be answered from the cache and would prove nothing about the
    // file.
    AudioManager::ForgetCachedSwitches();
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_TRUE(AudioManager::IsSoundOn());
    EXPECT_TRUE(AudioManager::IsVibrationOn());
}

// A value written straight to Prefs goes unnoticed once a switch has been read. Code that changes
// the store behind the manager's back has to call ForgetCachedSwitches before the new value
// counts.
TEST_F(AudioManagerTest, SwitchesAreReadFromTheStoreOnceAndServedFromTheCache) {
    struct Case {
        const char* key;
        // Both functions go through a float so that one loop can serve the three switches; the
        // vibration case converts it back to the integer that its key holds.
        std::function<void(float)> store;
        std::function<bool()> read;
    };
    const std::vector<Case> cases = {
        {"Default:MusicVoice", [](float v) { Prefs::SetFloat("Default:MusicVoice", v); },
         [] { return AudioManager::IsMusicOn(); }},
        {"Default:SoundVoice", [](float v) { Prefs::SetFloat("Default:SoundVoice", v); },
         [] { return AudioManager::IsSoundOn(); }},
        {"Default:VibrationEnabled",
         [](float v) { Prefs::SetInt("Default:VibrationEnabled", static_cast<int>(v)); },
         [] { return AudioManager::IsVibrationOn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The value goes in as 1 and is read as on. The store is then set to 0, the cached answer
        // stays on, and only after the cache is dropped does the switch read as off.
        c.store(1);
        EXPECT_TRUE(c.read()) << "the first read loads the stored value";
        c.store(0);
        EXPECT_TRUE(c.read()) << "later reads come from the cache";
        AudioManager::ForgetCachedSwitches();
        EXPECT_FALSE(c.read());
    }
}

TEST_F(AudioManagerTest, InitMakesOnePersistentManagerThatLetsGoWhenDestroyed) {
    AudioManager::Init();
    // The second call must find the existing manager and log that it did, without creating another
    // object.
    AudioManager::Init();
    std::vector<std::string> lines;
    for (const std::string& line : t.log().Lines())
        if (line.find("AudioManager") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"AudioManager Inited", "AudioManager Was Inited"}));
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().Name(), "AudioManager");
    // The persistent scene keeps the manager, and so the music, alive when the game changes
    // scenes.
    EXPECT_EQ(manager->GetGameObject().GetScene(), &rf::SceneManager::PersistentScene());
    EXPECT_EQ(rf::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_TRUE(manager->GetGameObject().GetComponents<rf::AudioSource>().empty())
        << "sources are made on first use";

    // The instance pointer must be cleared when the object goes. Otherwise Init would take a
    // destroyed manager for a live one and make no new one.
    rf::Destroy(&manager->GetGameObject());
    t.Step();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    AudioManager::Init();
    EXPECT_NE(AudioManager::Instance(), nullptr) << "a later Init makes a new one";
}

// Switches work on the store and the cache alone, so menus may change them before a manager
// exists. Playing music needs a source and is refused with a log line until Init has run.
TEST_F(AudioManagerTest, SwitchWritesBeforeInitAreStoredWithoutTouchingSources) {
    AudioManager::SetMusicVolume(1.0f);
    // A missing key counts as off, so the first toggle stores 1.
    AudioManager::ToggleSound();
    AudioManager::ToggleVibration();
    EXPECT_EQ(Prefs::GetFloat("Default:MusicVoice", kAbsent), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Default:SoundVoice", kAbsent), 1.0f);
    EXPECT_EQ(Prefs::GetInt("Default:VibrationEnabled", -5), 1);
    EXPECT_TRUE(AudioManager::IsSoundOn());
    EXPECT_EQ(rf::GameObject::Find("AudioManager"), nullptr);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 0);

    AudioManager::PlayBGM(Clip("music_loop"));
    EXPECT_TRUE(t.log().Contains("PlayBGM before AudioManager.Init"));

    AudioManager::Init();
    // The music volume of 1 set before Init is in force now, so the source plays at 1 x 0.5
    // without another switch write.
    AudioManager::PlayBGM(Clip("music_loop"), 0.5f);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().volume, 0.5f);
}

TEST_F(AudioManagerTest, PlayBGMRestartsOnlyForAnotherClipOrStoppedMusic) {
    AudioManager::Init();
    AudioManager::EnableAllAudioEffects();
    AudioManager::PlayBGM(Clip("music_loop"), 0.5f);
    rf::AudioSource& music = Music();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.volume, 0.5f);
    // Sixty steps put the clip at 1 s, so a restart by the next call would show up as a time near
    // 0.
    t.Step(60);

    AudioManager::PlayBGM(Clip("music_loop"), 0.8f);
    EXPECT_NEAR(music.GetTime(), 1.0f, 1e-4f) << "the same clip goes on";
    EXPECT_EQ(music.volume, 0.8f) << "but takes the new scale";

    AudioManager::PlayBGM(Clip("win"));
    EXPECT_EQ(music.clip, Clip("win"));
    EXPECT_EQ(music.GetTime(), 0.0f);
    EXPECT_EQ(AudioManager::CurrentBgmName(), "win");
    t.Step(30);
    AudioManager::StopBGM();
    EXPECT_FALSE(music.IsPlaying());
    // The clip is the same as before, but the source has been stopped, and that alone is enough
    // for PlayBGM to start it again.
    AudioManager::PlayBGM(Clip("win"));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.GetTime(), 0.0f) << "stopped music starts again from the beginning";

    // Muting sets only the flag on the source and does not touch the switch or the playing state.
    AudioManager::MuteBGM();
    EXPECT_TRUE(music.mute);
    AudioManager::UnmuteBGM();
    EXPECT_FALSE(music.mute);
    AudioManager::StopBGM();
    // No clip is passed: the music source still holds the one it had when it was stopped.
    AudioManager::ResumeBGM();
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioManagerTest, MusicAskedForWhileOffStartsLoopingAtItsScaleWhenTurnedOn) {
    AudioManager::Init();
    // The music source is made and given its clip although music is off. Only the start is held
    // back, and the scale of 0.6 is kept with it.
    AudioManager::PlayBGM(Clip("music_loop"), 0.6f);
    rf::AudioSource& music = Music();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.clip, Clip("music_loop")) << "the clip waits on the music source";

    AudioManager::ToggleMusic();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.6f);
    t.Step(30);
    // Thirty steps after the start the clip stands at 0.5 s, and asking for it again must not move
    // it.
    AudioManager::PlayBGM(Clip("music_loop"), 0.6f);
    EXPECT_NEAR(music.GetTime(), 0.5f, 1e-4f) << "the started clip is not started again";

    AudioManager::ToggleMusic();
    EXPECT_FALSE(music.IsPlaying());
    AudioManager::ToggleMusic();
    EXPECT_TRUE(music.IsPlaying());
    // Switching music off stops it and does not pause it, so switching it on begins at 0 again.
    EXPECT_EQ(music.GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(music.volume, 0.6f);
    AudioManager::SetMusicVolume(0.5f);
    // The scale of the clip and the volume of the switch are kept apart and multiplied: 0.5 x 0.6
    // = 0.3. If the product were stored as the new scale, each change would shrink it further.
    EXPECT_FLOAT_EQ(music.volume, 0.3f);
}

TEST_F(AudioManagerTest, RangedEffectsShareThePoolAndStopOnTheAudioClock) {
    AudioManager::Init();
    // Sound is off on a fresh install, and no source would be made without this.
    AudioManager::SetSoundVolume(1.0f);
    // Each call plays from 1 s to 2.5 s, which is 1.5 s or 90 steps. The sources from earlier
    // calls are still busy, so the pool grows by one each time.
    for (int i = 0; i < 3; ++i) AudioManager::PlayEffectWithRange(Clip("music_loop"), 1, 2.5, 0.5);
    ASSERT_EQ(PoolSize(), 3u) << "a busy source is passed over";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Pooled(i).clip, Clip("music_loop"));
        EXPECT_FLOAT_EQ(Pooled(i).GetTime(), 1.0f);
        EXPECT_EQ(Pooled(i).volume, 0.5f);
    }
    t.Step(89);  // 1.4833 s of the audio clock
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Pooled(i).IsPlaying()) << i;
    t.Step(1);  // 1.5 s: the scheduled stop
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Pooled(i).IsPlaying()) << i;

    // All three sources are idle again, and the search takes the first of them, so source 0 plays
    // and source 1 stays silent.
    AudioManager::PlayEffectWithRange(Clip("music_loop"), 1, 2.5);
    EXPECT_EQ(PoolSize(), 3u) << "the pool neither grows nor shrinks";
    EXPECT_TRUE(Pooled(0).IsPlaying());
    EXPECT_FALSE(Pooled(1).IsPlaying());
}

TEST_F(AudioManagerTest, TurningSoundOffStopsEveryEffectAndPlaysNoMore) {
    AudioManager::Init();
    // The stored switch is missing and counts as off, so this toggle turns sound on.
    AudioManager::ToggleSound();
    AudioManager::PlayEffect(Clip("tap"), 0.5f);
    AudioManager::PlayEffectWithRange(Clip("music_loop"), 0, 4);
    ASSERT_EQ(PoolSize(), 2u);
    EXPECT_TRUE(Pooled(0).IsPlaying());
    // The 0.5 goes with the one-shot call and the source stays at 1. A ranged effect sets the
    // volume of the source itself.
    EXPECT_EQ(Pooled(0).volume, 1.0f) << "one-shots carry their own scale";

    // Turning sound off acts on what is already playing, both one-shot and ranged, and not only on
    // later calls.
    AudioManager::ToggleSound();
    EXPECT_FALSE(Pooled(0).IsPlaying());
    EXPECT_FALSE(Pooled(1).IsPlaying());
    AudioManager::PlayEffect(Clip("tap"));
    AudioManager::PlayEffectWithRange(Clip("music_loop"), 0, 4);
    EXPECT_FALSE(Pooled(0).IsPlaying());
    // The sources stay in the pool while sound is off and wait to be used again.
    EXPECT_EQ(PoolSize(), 2u);
}

TEST_F(AudioManagerTest, NothingToPlayTouchesNoSource) {
    AudioManager::Init();
    // All switches are on, so that what stops these calls is the argument and not a switch.
    AudioManager::EnableAllAudioEffects();
    // These sources only describe a sound. They sit on an object of their own and are not part of
    // the pool, so they do not disturb its count.
    rf::GameObject& holder = rf::GameObject::Create("Configured");
    rf::AudioSource& withoutClip = holder.AddComponent<rf::AudioSource>();
    rf::AudioSource& silent = holder.AddComponent<rf::AudioSource>();
    silent.clip = Clip("tap");
    silent.volume = 0;
    silent.playOnAwake = false;
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // The cast on the null source chooses the AudioSource overload; a bare nullptr would leave the
    // choice to the compiler. The first four cases are ignored quietly, and the three bad ranges
    // each leave a warning.
    const std::vector<Case> cases = {
        {"no clip", [] { AudioManager::PlayEffect(rf::ClipPtr()); }},
        {"no source", [] { AudioManager::PlayEffect(static_cast<rf::AudioSource*>(nullptr)); }},
        {"a source without a clip", [&] { AudioManager::PlayEffect(&withoutClip); }},
        {"a source at volume 0", [&] { AudioManager::PlayEffect(&silent); }},
        {"an empty range", [] { AudioManager::PlayEffectWithRange(Clip("pop"), 2, 2); }},
        {"a backward range", [] { AudioManager::PlayEffectWithRange(Clip("pop"), 2, 1); }},
        {"a range before the clip", [] { AudioManager::PlayEffectWithRange(Clip("pop"), -1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(PoolSize(), 0u);
    }
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 3) << "one for each bad range";

    AudioManager::PlayBGM(&silent);
    // Neither source may reach the music source: the first has volume 0, the second has no clip.
    AudioManager::PlayBGM(&withoutClip);
    EXPECT_FALSE(Music().clip);

    // The same source now has a clip and a volume above 0, so it is accepted. One pool source
    // plays its clip, and the music takes its volume as the scale: 1 x 0.25.
    silent.volume = 0.25f;
    AudioManager::PlayEffect(&silent);
    ASSERT_EQ(PoolSize(), 1u);
    EXPECT_TRUE(Pooled(0).IsPlaying());
    AudioManager::PlayBGM(&silent);
    EXPECT_EQ(Music().volume, 0.25f);
}

// The switch is asked first: when it is off, nothing reaches the device, supported or not. When it
// is on without taptic support, only the calls that can fall back to a plain vibration are heard.
TEST_F(AudioManagerTest, HapticsFollowTheVibrationSwitchAndTheDevice) {
    struct Case {
        bool vibration;
        bool supported;
        std::vector<std::string> expected;
    };
    // Each case runs: a light impact without fallback, a heavy one with fallback, a selection,
    // an error notification and a plain vibration.
    const std::vector<Case> cases = {
        {false, true, {}},
        {false, false, {}},
        {true,
         true,
         {"Impact:Light", "Impact:Heavy", "Selection", "Notification:Error", "Vibrate"}},
        {true, false, {"Vibrate", "Vibrate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "vibration " << c.vibration << ", supported " << c.supported);
        AudioManager::SetVibrationOn(c.vibration);
        haptics.SetSupported(c.supported);
        // The recorder lasts for the whole test, so calls from the case before would otherwise be
        // counted again.
        haptics.Clear();
        EXPECT_EQ(AudioManager::IsSupportTaptic(), c.supported);
        AudioManager::PlayTapticImpact(HapticImpactStyle::Light, false);
        AudioManager::PlayTapticImpact(HapticImpactStyle::Heavy, true);
        AudioManager::PlayTapticSelection();
        AudioManager::PlayTapticNotification(HapticNotificationKind::Error);
        AudioManager::PlayVibration();
        EXPECT_EQ(haptics.Calls(), c.expected);
    }
    EXPECT_EQ(AudioManager::Instance(), nullptr) << "haptics need no manager";
}

}  // namespace
}  // namespace ringfall::test
