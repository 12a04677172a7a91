#pragma once
// The software mixer: sources, their voices and the audio clock.
//
// The summed voices pass a limiter on the master mix: while the sum stays at or under kCeiling
// it is left exactly as it is; a louder sum is turned down to the ceiling at once and the gain
// comes back slowly (held kLimiterHoldSeconds, then recovering with kLimiterReleaseSeconds), so
// the mix never clips and a loud moment does not make the music pump.
//
// Every call except Mix comes from the main thread. Mix runs on the device's audio thread (or on
// the main thread when a null device pumps it). One mutex guards all state; the main thread holds
// it for a few field writes, Mix for the render of one buffer. Mix never allocates or frees: voices
// that end are only marked, and the main thread reaps them (and drops their clips) later.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rf {

/// Names a source inside a mixer; an id of a destroyed source is stale and ignored.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    /// True for an id handed out by CreateSource.
    explicit operator bool() const { return generation != 0; }
    bool operator==(const SourceId&) const = default;
};

/// Mixes the voices of all sources to interleaved stereo float at kMixerRate.
class Mixer {
public:
    /// Output channels (interleaved left, right).
    static constexpr int kChannels = 2;
    /// The highest level of the master mix (-0.5 dBFS); a louder sum is limited to it.
    static constexpr float kCeiling = 0.944f;
    /// How long the limiter holds a lowered gain before it recovers (longer than a bass note's
    /// period, so a steady loud tone is not modulated).
    static constexpr double kLimiterHoldSeconds = 0.05;
    /// Time constant of the limiter's recovery: over this the gain's shortfall from unity falls to
    /// a third (1/e) of what it was.
    static constexpr double kLimiterReleaseSeconds = 0.4;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Makes a source: volume 1, not muted, not looping, no clip.
    SourceId CreateSource();
    /// Ends every voice of the source and forgets it.
    void DestroySource(SourceId id);

    /// Sets the clip Play uses; a different clip stops the playing clip (one-shots go on).
    void SetClip(SourceId id, ClipPtr clip);
    /// The clip Play uses.
    ClipPtr Clip(SourceId id) const;
    /// Sets the source volume (clamped to 0..1); it applies to live voices from the next buffer.
    void SetVolume(SourceId id, float volume);
    /// The source volume.
    float Volume(SourceId id) const;
    /// Silences (or un-silences) every voice of the source without stopping it.
    void SetMute(SourceId id, bool mute);
    /// Makes the clip wrap around at its end instead of ending; read live while it plays.
    void SetLoop(SourceId id, bool loop);

    /// Plays the clip from the play position (the start unless Time was set), from the next frame.
    void Play(SourceId id);
    /// Plays the clip from the play position once the clock reaches time (seconds); a time
    /// already past starts at once.
    void PlayScheduled(SourceId id, double time);
    /// Moves the start of a scheduled clip that has not begun; no effect otherwise.
    void SetScheduledStartTime(SourceId id, double time);
    /// Ends the clip (playing or scheduled) when the clock reaches time, at exactly that frame.
    void SetScheduledEndTime(SourceId id, double time);
    /// Stops the clip and every one-shot of the source; the play position returns to 0.
    void Stop(SourceId id);
    /// Plays a clip once over the source's other voices, scaled by volumeScale (at least 0) and by
    /// the source volume and mute, which stay live.
    void PlayOneShot(SourceId id, ClipPtr clip, float volumeScale);
    /// True while the clip, a scheduled clip or a one-shot of the source is live.
    bool IsPlaying(SourceId id) const;
    /// Play position of the clip in seconds.
    double Time(SourceId id) const;
    /// Moves the play position (seeks a playing clip; else sets where Play starts).
    void SetTime(SourceId id, double seconds);

    /// Sets the volume every source is multiplied by (clamped to 0..1).
    void SetMasterVolume(float volume);
    /// The master volume.
    float MasterVolume() const;

    /// Frames mixed since the mixer was made: the audio clock.
    std::int64_t FramesMixed() const;
    /// The audio clock in seconds (frames mixed / kMixerRate).
    double DspTime() const;
    /// Frame of the clock a time in seconds falls on (rounded to the nearest frame).
    static std::int64_t FrameAt(double seconds);

    /// Renders the next frames into out (frames * kChannels floats) and advances the clock.
    void Mix(float* out, int frames);
    /// Renders and discards frames (a null device's clock), then reaps ended voices.
    void Pump(std::int64_t frames);
    /// Drops voices that have ended; main thread only.
    void Reap();
    /// The limiter's gain on the master mix now (1 while nothing was too loud of late).
    float LimiterGain() const;
    /// Voices that are live now (all sources).
    int LiveVoices() const;
    /// Starts or stops counting, per clip name, the frames mixed at a gain above 0.
    void SetMetering(bool on);
    /// The counts since the last call (clip name to frames heard), and starts them again.
    std::map<std::string, std::int64_t> TakeHeard();

private:
    struct Source {
        std::uint32_t generation = 0;
        bool alive = false;
        float volume = 1.0f;
        bool mute = false;
        bool loop = false;
        ClipPtr clip;
        std::int64_t startPosition = 0;  // where the next Play begins, in clip frames
    };
    struct Voice {
        std::uint32_t source = 0;
        ClipPtr clip;
        bool main = false;      // the source's clip (Play) rather than a one-shot
        bool finished = false;  // set by Mix when it ends; reaped on the main thread
        float scale = 1.0f;
        std::int64_t position = 0;          // next frame of the clip to render
        std::int64_t startFrame = 0;        // clock frame at which it begins
        std::int64_t endFrame = INT64_MAX;  // clock frame at which it stops
    };

    Source* Find(SourceId id);
    const Source* Find(SourceId id) const;
    Voice* MainVoice(std::uint32_t source);
    const Voice* MainVoice(std::uint32_t source) const;
    bool Live(const Voice& voice) const;
    void StartMain(std::uint32_t source, Source& s, std::int64_t startFrame);
    void EndVoices(std::uint32_t source, bool mainOnly);
    void ReapLocked(std::vector<ClipPtr>& dropped);
    void MixVoice(Voice& voice, const Source& source, float* out, int frames);
    void Limit(float* out, int frames);
    void LimiterIdle(std::int64_t frames);

    mutable std::mutex mutex_;
    std::vector<Source> sources_;
    std::vector<std::uint32_t> freeSources_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    float master_ = 1.0f;
    // The limiter's cut: the summed mix is multiplied by 1 - cut. Kept as the cut (not the gain)
    // so its recovery stays exact in float down to nothing. Only Mix and Pump change it.
    float limiterCut_ = 0.0f;
    int limiterHold_ = 0;  // frames before the cut starts to recover
    std::int64_t clock_ = 0;
    bool metering_ = false;
    std::map<std::string, std::int64_t> heard_;
};

}  // namespace rf
