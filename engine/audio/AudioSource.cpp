/*
 * Mirrors a component's public fields into a source it holds in the mixer. Playing or seeking
 * creates that mixer source on first need, and calls that use it push changed fields first, so the
 * mixer acts on current values. pushed_ remembers what was last sent. The audio system keeps a
 * pointer to the component from Ready until Release, which must therefore run before the
 * component's memory goes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"

namespace rf {

RF_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("mute", &AudioSource::mute);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    Release();
}

bool AudioSource::Ready() {
    if (id_) return system_ != nullptr;
    system_ = AudioSystem::Current();
    if (system_ == nullptr) return false;
    id_ = system_->GetMixer().CreateSource();
    pushed_ = Pushed{};  // what a new mixer source holds
    system_->Register(*this);
    return true;
}

// Sends only fields that differ from the last value sent: a new source with volume 0.5 and the
// other fields at their defaults causes one SetVolume call. pushed_ is mutable so that const
// queries can synchronize too.
void AudioSource::Push() const {
    if (system_ == nullptr || !id_) return;
    Mixer& mixer = system_->GetMixer();
    if (clip != pushed_.clip) {
        mixer.SetClip(id_, clip);
        pushed_.clip = clip;
    }
    if (volume != pushed_.volume) {
        mixer.SetVolume(id_, volume);
        pushed_.volume = volume;
    }
    if (mute != pushed_.mute) {
        mixer.SetMute(id_, mute);
        pushed_.mute = mute;
    }
    if (loop != pushed_.loop) {
        mixer.SetLoop(id_, loop);
        pushed_.loop = loop;
    }
}

// Reached from OnDestroy, the destructor and the system's shutdown. Clearing id_ and system_ makes
// repeated calls harmless and lets Ready start afresh.
void AudioSource::Release() {
    if (system_ != nullptr && id_) {
        system_->GetMixer().DestroySource(id_);
        system_->Unregister(*this);
    }
    system_ = nullptr;
    id_ = {};
    pushed_ = Pushed{};
}

// A disabled source logs a warning, while a missing audio system fails silently. On success the
// mixer source exists and holds the current fields, so callers can use system_ and id_ unchecked.
bool AudioSource::CanPlay(const char* operation) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '{0}' is disabled and cannot {1}", Name(), operation);
        return false;
    }
    if (!Ready()) return false;
    Push();
    return true;
}

void AudioSource::Play() {
    if (CanPlay("play")) system_->GetMixer().Play(id_);
}

void AudioSource::PlayScheduled(double time) {
    if (CanPlay("play")) system_->GetMixer().PlayScheduled(id_, time);
}

void AudioSource::SetScheduledStartTime(double time) {
    // Without a mixer source nothing has been scheduled, so there is no start to move and none is
    // created.
    if (!id_) return;
    Push();
    system_->GetMixer().SetScheduledStartTime(id_, time);
}

void AudioSource::SetScheduledEndTime(double time) {
    if (!id_) return;
    Push();
    system_->GetMixer().SetScheduledEndTime(id_, time);
}

void AudioSource::Stop() {
    if (!id_) return;
    Push();
    system_->GetMixer().Stop(id_);
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (CanPlay("play a one-shot")) system_->GetMixer().PlayOneShot(id_, oneShot, volumeScale);
}

bool AudioSource::IsPlaying() const {
    if (!id_) return false;
    // A newly assigned clip stops the old one, so it has to reach the mixer before the question is
    // asked.
    Push();
    return system_->GetMixer().IsPlaying(id_);
}

float AudioSource::GetTime() const {
    if (!id_) return 0.0f;
    Push();
    return static_cast<float>(system_->GetMixer().Time(id_));
}

void AudioSource::SetTime(float seconds) {
    // Creates the mixer source if needed, so a position set before the first Play is kept. A
    // disabled source may seek too.
    if (!Ready()) return;
    Push();
    system_->GetMixer().SetTime(id_, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

}  // namespace rf
