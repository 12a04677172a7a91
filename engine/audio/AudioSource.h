#pragma once
// A sound emitter on a game object: one clip played with Play, any number of one-shots over it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace rf {

class AudioSystem;

/// Plays clips through the engine's mixer. The serialized fields may be written directly; they
/// reach the mixer at the next call on the source or at the end of the frame, whichever is first.
class AudioSource : public Component {
public:
    /// The clip Play plays; a different clip stops the one playing.
    ClipPtr clip;
    /// Volume of every voice of the source, 0..1 (live voices follow changes).
    float volume = 1.0f;
    /// Silences the source without stopping it.
    bool mute = false;
    /// The clip starts over at its end instead of ending.
    bool loop = false;
    /// Play the clip whenever the component is enabled (on creation too).
    bool playOnAwake = true;

    /// Gives the source's voices back when it was never destroyed through the engine.
    ~AudioSource() override;

    /// Plays the clip from the play position (the start unless SetTime was called).
    void Play();
    /// Plays the clip when the audio clock (AudioSettings::DspTime) reaches time.
    void PlayScheduled(double time);
    /// Moves the start of a scheduled clip that has not begun.
    void SetScheduledStartTime(double time);
    /// Stops the clip (playing or scheduled) exactly when the audio clock reaches time.
    void SetScheduledEndTime(double time);
    /// Stops the clip and every one-shot; the play position returns to the start.
    void Stop();
    /// Plays a clip once over what the source plays, at volume times volumeScale.
    void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1.0f);
    /// True while the clip plays or waits for its scheduled start, or a one-shot plays.
    bool IsPlaying() const;
    /// Play position of the clip in seconds.
    float GetTime() const;
    /// Moves the play position (seeks a playing clip; else sets where Play starts).
    void SetTime(float seconds);

    /// Plays the clip when playOnAwake is set.
    void OnEnable() override;
    /// Stops everything the source plays.
    void OnDisable() override;
    /// Gives the source's voices back to the mixer.
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct Pushed {
        ClipPtr clip;
        float volume = 1.0f;
        bool mute = false;
        bool loop = false;
    };

    // Makes the mixer source on first use; false when there is no audio system.
    bool Ready();
    // Hands field values that changed to the mixer (once the mixer source exists).
    void Push() const;
    // Gives the mixer source back; called at destruction or when the audio system goes.
    void Release();
    bool CanPlay(const char* operation);

    AudioSystem* system_ = nullptr;
    SourceId id_;
    mutable Pushed pushed_;
};

}  // namespace rf
