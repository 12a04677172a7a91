#pragma once
// The game's one service for music, sound effects, vibration and haptic feedback, under the
// player's three stored switches.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Haptics.h"

namespace ringfall {

class NoxaAMAudioClip;

/// Strength of a haptic impact: Light 0, Medium 1, Heavy 2 (the values scenes store).
using HapticImpactStyle = rf::HapticImpact;
/// Kind of a haptic notification: Success 0, Warning 1, Error 2.
using HapticNotificationKind = rf::HapticNotification;

/// Music on one looping source, effects on a pool of sources that grows on demand, haptics
/// through the platform. Every operation is static; the sources live on the one component that
/// Init places on the persistent object "AudioManager".
class AudioManager : public rf::Component {
public:
    /// Name of the manager's object and of its log lines.
    static constexpr const char* kObjectName = "AudioManager";
    /// Profile-scoped key of the music volume (a float; music is on above 0).
    static constexpr const char* kMusicVolumeKey = "MusicVoice";
    /// Profile-scoped key of the sound-effect volume (a float; sounds are on above 0).
    static constexpr const char* kSoundVolumeKey = "SoundVoice";
    /// Profile-scoped key of the vibration switch (an integer, 1 on, 0 off).
    static constexpr const char* kVibrationKey = "VibrationEnabled";

    // Set-up.

    /// Makes the manager once; a repeated call only logs "AudioManager Was Inited".
    static void Init();
    /// The manager component, or nullptr before Init (and after it was destroyed).
    static AudioManager* Instance();

    // Switches. Reads come from a cache filled from the store on the first read.

    /// The music volume (stored under "MusicVoice", 0 when absent).
    static float MusicVolume();
    /// Sets, applies and stores the music volume; refreshes the sound buttons.
    static void SetMusicVolume(float volume);
    /// The sound-effect volume (stored under "SoundVoice", 0 when absent).
    static float SoundVolume();
    /// Sets, applies and stores the sound-effect volume; refreshes the sound buttons.
    static void SetSoundVolume(float volume);
    /// The vibration switch (stored under "VibrationEnabled", off when absent).
    static bool IsVibrationOn();
    /// Sets and stores the vibration switch; refreshes the sound buttons.
    static void SetVibrationOn(bool on);
    /// True when the music volume is above 0.
    static bool IsMusicOn() { return MusicVolume() > 0.0f; }
    /// True when the sound-effect volume is above 0.
    static bool IsSoundOn() { return SoundVolume() > 0.0f; }
    /// True when the platform can play haptic feedback.
    static bool IsSupportTaptic();
    /// Music off when on, else on at volume 1.
    static void ToggleMusic();
    /// Sounds off when on, else on at volume 1.
    static void ToggleSound();
    /// Vibration off when on, else on.
    static void ToggleVibration();
    /// Music, sounds and vibration all on (the first launch turns them on this way).
    static void EnableAllAudioEffects();
    /// Drops the cached switches so the next reads come from the store (a new profile or a new
    /// run of the game).
    static void ForgetCachedSwitches();

    // Music.

    /// Plays the clip as looping music at the music volume times scale; the clip already playing
    /// goes on without a restart. With music off the request waits for music to be turned on.
    static void PlayBGM(const rf::ClipPtr& clip, float volumeScale = 1.0f);
    /// PlayBGM of a configured source's clip and volume (nothing without a clip or at volume 0).
    static void PlayBGM(const rf::AudioSource* configured);
    /// Stops the music when it plays.
    static void StopBGM();
    /// Plays the music's clip again when it is stopped, whatever the music switch says.
    static void ResumeBGM();
    /// Silences the music without stopping it.
    static void MuteBGM();
    /// Lets the muted music be heard again.
    static void UnmuteBGM();

    // Sound effects.

    /// Plays the clip once at the sound volume times scale on an idle effect source.
    static void PlayEffect(const rf::ClipPtr& clip, float volumeScale = 1.0f);
    /// PlayEffect of a configured source's clip and volume (nothing without a clip or at volume 0).
    static void PlayEffect(const rf::AudioSource* configured);
    /// Plays a clip component: its range when it has one, else the whole clip.
    static void PlayEffect(const NoxaAMAudioClip& clip);
    /// Plays the part of the clip from start to end (seconds) at the sound volume times scale.
    static void PlayEffectWithRange(const rf::ClipPtr& clip, float startTime, float endTime,
                                    float volumeScale = 1.0f);

    // Vibration and haptics. None of these needs Init.

    /// A haptic impact when vibration is on and supported; else a plain vibration when
    /// vibrateFallback is set and vibration is on.
    static void PlayTapticImpact(HapticImpactStyle style, bool vibrateFallback = false);
    /// A selection tick when vibration is on and supported.
    static void PlayTapticSelection();
    /// A notification when vibration is on and supported.
    static void PlayTapticNotification(HapticNotificationKind kind);
    /// A plain device vibration when vibration is on.
    static void PlayVibration();

    // The sources on the manager's object.

    /// The music source, made on first use.
    rf::AudioSource& GetBgmSource();
    /// The first idle effect source, or a new one appended to the pool.
    rf::AudioSource& GetFreeEffectSource();
    /// The effect pool in creation order; it only grows.
    const std::vector<rf::Ref<rf::AudioSource>>& EffectSources() const { return effectSources_; }
    /// Name of the clip that the music last started with music on ("" before).
    static const std::string& CurrentBgmName();

    /// Lets go of the instance when it is this manager.
    void OnDestroy() override;

private:
    rf::AudioSource& AddSource();
    // The source-side part of a music volume write.
    void ApplyMusicVolume(float volume);
    // Starts a ranged clip on a source and schedules its stop on the audio clock.
    static void PlayRange(rf::AudioSource& source, float startTime, float endTime);

    std::vector<rf::Ref<rf::AudioSource>> effectSources_;
    rf::Ref<rf::AudioSource> bgmSource_;
    // Scale of the last music request, applied whenever the music volume is set.
    float bgmScale_ = 1.0f;
};

}  // namespace ringfall
