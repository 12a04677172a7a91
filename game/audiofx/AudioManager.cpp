/*
 * Plays background music, sound effects and haptics under three stored switches: music volume,
 * sound volume and vibration. The switches live in file-level caches filled from the preferences
 * on first read, so they can be read and changed before Init; playing sound needs the manager
 * object that Init sets up, because it owns the audio sources. Music uses one source, and effects
 * share a pool that grows when all its sources are busy. The setters update cache, preferences
 * and, for the volumes, the live sources, then refresh the sound buttons.
 */
#include "game/audiofx/AudioManager.h"

#include <cmath>
#include <exception>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/Prefs.h"
#include "game/audiofx/NoxaAMAudioClip.h"
#include "game/audiofx/SoundButton.h"
#include "game/common/ManagerSingleton.h"
#include "game/common/ProfilePrefs.h"

namespace ringfall {

RF_COMPONENT(AudioManager) {}

namespace {

// A negative cache value means the preference has not been read yet, since 0 already stands for
// off.
constexpr float kNotRead = -1.0f;

rf::Ref<AudioManager> instance;
float cachedMusicVolume = kNotRead;
float cachedSoundVolume = kNotRead;
int cachedVibration = -1;
// Name of the clip last started by PlayBGM or ApplyMusicVolume; stopping the music leaves it in
// place.
std::string currentBgmName;
// The platform's haptics, or none when no engine runs.
rf::Haptics* CurrentHaptics() {
    rf::PlatformSystem* platform = rf::PlatformSystem::TryGet();
    return platform != nullptr ? &platform->GetHaptics() : nullptr;
}

// The manager for an operation that needs its sources; a warning names the operation when Init
// has not run yet.
AudioManager* SourcesFor(const char* operation) {
    AudioManager* m = AudioManager::Instance();
    if (m == nullptr)
        rf::Log::Warning("[AudioManager] {0} before AudioManager.Init: nothing played", operation);
    return m;
}

// A volume that can be stored and applied; a warning names the switch otherwise.
bool UsableVolume(float volume, const char* what) {
    if (std::isfinite(volume)) return true;
    rf::Log::Warning("[AudioManager] {0} volume {1} refused: not a number", what, volume);
    return false;
}

}  // namespace

void AudioManager::Init() {
    InitManager<AudioManager>(instance, kObjectName);
}

AudioManager* AudioManager::Instance() {
    return instance.Get();
}

// Reads the preference once and caches it. Without a stored value the result is 0, so music starts
// out off.
float AudioManager::MusicVolume() {
    if (cachedMusicVolume < 0.0f)
        cachedMusicVolume = rf::Prefs::GetFloat(SaveProfile::ScopedKey(kMusicVolumeKey), 0.0f);
    return cachedMusicVolume;
}

float AudioManager::SoundVolume() {
    if (cachedSoundVolume < 0.0f)
        cachedSoundVolume = rf::Prefs::GetFloat(SaveProfile::ScopedKey(kSoundVolumeKey), 0.0f);
    return cachedSoundVolume;
}

bool AudioManager::IsVibrationOn() {
    if (cachedVibration < 0)
        cachedVibration = rf::Prefs::GetInt(SaveProfile::ScopedKey(kVibrationKey), 0);
    return cachedVibration > 0;
}

void AudioManager::SetMusicVolume(float volume) {
    if (!UsableVolume(volume, "Music")) return;
    cachedMusicVolume = volume;
    // Before Init there are no sources: the value is kept and stored, the sound waits.
    if (AudioManager* m = Instance()) m->ApplyMusicVolume(volume);
    rf::Prefs::SetFloat(SaveProfile::ScopedKey(kMusicVolumeKey), volume);
    SoundButton::UpdateManagedSoundButtons();
}

// Uses the scale kept from the last PlayBGM: volume 0.5 at scale 0.8 plays at 0.4. Volume 0 stops
// the source but leaves its clip, so a later positive volume can start that clip again.
void AudioManager::ApplyMusicVolume(float volume) {
    rf::AudioSource& source = GetBgmSource();
    source.volume = volume * bgmScale_;
    if (volume <= 0.0f) {
        source.Stop();
    } else if (!source.IsPlaying() && source.clip) {
        // PlayBGM leaves the name alone while music is off, so it is brought up to date here.
        currentBgmName = source.clip->Name();
        source.Play();
    }
}

void AudioManager::SetSoundVolume(float volume) {
    if (!UsableVolume(volume, "Sound")) return;
    cachedSoundVolume = volume;
    rf::Prefs::SetFloat(SaveProfile::ScopedKey(kSoundVolumeKey), volume);
    if (AudioManager* m = Instance()) {
        for (const auto& ref : m->effectSources_) {
            rf::AudioSource* source = ref.Get();
            if (source == nullptr) continue;
            source->volume = volume;
            if (volume <= 0.0f) source->Stop();
        }
    }
    SoundButton::UpdateManagedSoundButtons();
}

void AudioManager::SetVibrationOn(bool on) {
    cachedVibration = on ? 1 : 0;
    rf::Prefs::SetInt(SaveProfile::ScopedKey(kVibrationKey), cachedVibration);
    SoundButton::UpdateManagedSoundButtons();
}

bool AudioManager::IsSupportTaptic() {
    rf::Haptics* h = CurrentHaptics();
    return h != nullptr && h->IsSupported();
}

void AudioManager::ToggleMusic() {
    SetMusicVolume(IsMusicOn() ? 0.0f : 1.0f);
}

void AudioManager::ToggleSound() {
    SetSoundVolume(IsSoundOn() ? 0.0f : 1.0f);
}

void AudioManager::ToggleVibration() {
    SetVibrationOn(!IsVibrationOn());
}

void AudioManager::EnableAllAudioEffects() {
    SetMusicVolume(1.0f);
    SetSoundVolume(1.0f);
    SetVibrationOn(true);
}

// Makes the next read of each switch go back to the preferences; the sources themselves are not
// touched.
void AudioManager::ForgetCachedSwitches() {
    cachedMusicVolume = kNotRead;
    cachedSoundVolume = kNotRead;
    cachedVibration = -1;
}

const std::string& AudioManager::CurrentBgmName() {
    return currentBgmName;
}

void AudioManager::PlayBGM(const rf::ClipPtr& clip, float volumeScale) {
    if (!clip) return;
    AudioManager* m = SourcesFor("PlayBGM");
    if (m == nullptr) return;
    rf::AudioSource& source = m->GetBgmSource();
    m->bgmScale_ = volumeScale;
    // Loop and mute are part of the request, so music asked for while music is off starts
    // looping at its scale once music is turned on.
    source.loop = true;
    source.mute = false;
    if (!IsMusicOn()) {
        // Only the clip is set here; ApplyMusicVolume starts it, at the scale kept above, once the
        // volume rises over 0.
        source.clip = clip;
        return;
    }
    source.volume = MusicVolume() * volumeScale;
    // The volume was set just above, so asking again for the track that is playing changes its
    // scale without a restart. Tracks are compared by name, so two clips with the same name count
    // as one track.
    if (source.IsPlaying() && !currentBgmName.empty() && currentBgmName == clip->Name()) return;
    source.clip = clip;
    currentBgmName = clip->Name();
    source.Stop();
    source.Play();
}

// Takes the clip and volume of the configured source, the volume serving as the scale. With no
// clip or volume 0, the current track goes on unchanged.
void AudioManager::PlayBGM(const rf::AudioSource* configured) {
    if (configured == nullptr || !configured->clip || configured->volume == 0.0f) return;
    PlayBGM(configured->clip, configured->volume);
}

void AudioManager::StopBGM() {
    AudioManager* m = SourcesFor("StopBGM");
    if (m == nullptr) return;
    rf::AudioSource& source = m->GetBgmSource();
    if (source.IsPlaying()) source.Stop();
}

void AudioManager::ResumeBGM() {
    AudioManager* m = SourcesFor("ResumeBGM");
    if (m == nullptr) return;
    rf::AudioSource& source = m->GetBgmSource();
    if (!source.IsPlaying() && source.clip) source.Play();
}

void AudioManager::MuteBGM() {
    if (AudioManager* m = SourcesFor("MuteBGM")) m->GetBgmSource().mute = true;
}

void AudioManager::UnmuteBGM() {
    if (AudioManager* m = SourcesFor("UnmuteBGM")) m->GetBgmSource().mute = false;
}

void AudioManager::PlayEffect(const rf::ClipPtr& clip, float volumeScale) {
    if (!clip) return;
    const float volume = SoundVolume();
    if (!(volume > 0.0f)) return;
    AudioManager* m = SourcesFor("PlayEffect");
    if (m == nullptr) return;
    try {
        rf::AudioSource& source = m->GetFreeEffectSource();
        // A reused source may still carry the level of an earlier ranged effect, so it goes back
        // to 1 and the one-shot scale carries the whole level: sound 0.5 and scale 0.6 give 0.3.
        source.volume = 1.0f;
        source.mute = false;
        source.PlayOneShot(clip, volume * volumeScale);
    } catch (const std::exception& e) {
        rf::Log::Exception("AudioManager.PlayEffect", e);
    }
}

void AudioManager::PlayEffect(const rf::AudioSource* configured) {
    if (configured == nullptr || !configured->clip || configured->volume == 0.0f) return;
    PlayEffect(configured->clip, configured->volume);
}

// A range is used only when the end is positive and after the start: 1 to 2.5 plays that part,
// while an end of 0, or a start of 2 with an end of 1, plays the whole clip.
void AudioManager::PlayEffect(const NoxaAMAudioClip& clip) {
    if (clip.endTime > 0.0f && clip.endTime > clip.startTime)
        PlayEffectWithRange(clip.rawClip, clip.startTime, clip.endTime, clip.volume);
    else
        PlayEffect(clip.rawClip, clip.volume);
}

void AudioManager::PlayEffectWithRange(const rf::ClipPtr& clip, float startTime, float endTime,
                                       float volumeScale) {
    if (!clip) return;
    const float volume = SoundVolume();
    if (!(volume > 0.0f)) return;
    // The finite tests are needed because comparisons with NaN are false and would let it through.
    // An empty range such as 0.5 to 0.5 is refused too.
    if (!std::isfinite(startTime) || !std::isfinite(endTime) || startTime < 0.0f ||
        endTime <= startTime) {
        rf::Log::Warning("[AudioManager] range {0}..{1} of '{2}' refused: not a range in the clip",
                         startTime, endTime, clip->Name());
        return;
    }
    AudioManager* m = SourcesFor("PlayEffectWithRange");
    if (m == nullptr) return;
    try {
        rf::AudioSource& source = m->GetFreeEffectSource();
        source.volume = volume * volumeScale;
        source.mute = false;
        source.clip = clip;
        PlayRange(source, startTime, endTime);
    } catch (const std::exception& e) {
        rf::Log::Exception("AudioManager.PlayEffectWithRange", e);
    }
}

// The caller must have set clip and volume already. The end is a moment on the audio clock, not a
// position in the clip: for 1 to 2.5 with the clock at 100, it is scheduled at 101.5.
void AudioManager::PlayRange(rf::AudioSource& source, float startTime, float endTime) {
    source.SetTime(startTime);
    source.Play();
    source.SetScheduledEndTime(rf::AudioSettings::DspTime() +
                               static_cast<double>(endTime - startTime));
}

// A device without haptic support vibrates only if the caller allows it; selection and
// notification have no such fallback.
void AudioManager::PlayTapticImpact(HapticImpactStyle style, bool vibrateFallback) {
    if (!IsVibrationOn()) return;
    rf::Haptics* h = CurrentHaptics();
    if (h == nullptr) return;
    if (h->IsSupported())
        h->Impact(style);
    else if (vibrateFallback)
        h->Vibrate();
}

void AudioManager::PlayTapticSelection() {
    if (!IsVibrationOn()) return;
    rf::Haptics* h = CurrentHaptics();
    if (h != nullptr && h->IsSupported()) h->Selection();
}

void AudioManager::PlayTapticNotification(HapticNotificationKind kind) {
    if (!IsVibrationOn()) return;
    rf::Haptics* h = CurrentHaptics();
    if (h != nullptr && h->IsSupported()) h->Notification(kind);
}

void AudioManager::PlayVibration() {
    if (!IsVibrationOn()) return;
    if (rf::Haptics* h = CurrentHaptics()) h->Vibrate();
}

rf::AudioSource& AudioManager::AddSource() {
    rf::AudioSource& source = GetGameObject().AddComponent<rf::AudioSource>();
    source.playOnAwake = false;
    return source;
}

rf::AudioSource& AudioManager::GetBgmSource() {
    if (!bgmSource_) bgmSource_ = rf::Ref<rf::AudioSource>(AddSource());
    return *bgmSource_;
}

// Returns the first idle source and adds one only when none is idle: with three playing, the
// fourth effect gets a new source. Nothing is reserved, so the caller must start the source before
// asking for another.
rf::AudioSource& AudioManager::GetFreeEffectSource() {
    for (const auto& ref : effectSources_) {
        rf::AudioSource* source = ref.Get();
        if (source != nullptr && !source->IsPlaying()) return *source;
    }
    rf::AudioSource& source = AddSource();
    effectSources_.emplace_back(source);
    return source;
}

void AudioManager::OnDestroy() {
    // Only the registered manager clears the slot. The cached switches stay, as they do not depend
    // on the object.
    if (instance.Raw() == this) {
        instance.Reset();
        currentBgmName.clear();
    }
}

}  // namespace ringfall
