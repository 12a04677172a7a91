#pragma once
// The audio service of the engine: the mixer, its output device and the live audio sources.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace rf {

class AudioSource;

/// Owns the mixer and plays it through SDL audio, or through the null device when the engine is
/// headless, when the device cannot be opened, or when the option "audio" is "null". The option
/// "audio" = "device" opens the device even in a headless run. The option "audio.meter" names a
/// text file that receives, after each frame in which anything was heard, one line: the unscaled
/// time in seconds and the names of the clips mixed at a gain above 0 with their frames
/// ("1.250 music_loop=800 tap=800"), so a whole run can tell what was heard and when.
class AudioSystem : public EngineSystem {
public:
    /// Engine option that chooses the output ("auto", "device" or "null").
    static constexpr const char* kOutputOption = "audio";
    /// Engine option that names the meter file.
    static constexpr const char* kMeterOption = "audio.meter";

    /// Makes the mixer and a closed (null) device.
    AudioSystem();
    /// Closes the device.
    ~AudioSystem() override;

    /// The audio system of the running engine, or nullptr.
    static AudioSystem* Current();

    /// The mixer every source plays through.
    Mixer& GetMixer() { return *mixer_; }
    /// The output device (IsOpen() is false for the null device).
    AudioDevice& Device() { return *device_; }

    /// Opens the output the configuration asks for.
    void OnStartup(Engine& engine) override;
    /// The output setting.
    std::vector<std::string> SettingKeys() const override { return {kOutputOption, kMeterOption}; }
    /// Refuses an output other than auto, device or null, and a meter file that cannot be
    /// written.
    std::string CheckSetting(const std::string& key, const std::string& value) const override;
    /// Lets go of the remaining sources and closes the device.
    void OnShutdown() override;
    /// Hands the sources' field changes to the mixer and moves the null device's clock on by
    /// the unscaled frame time.
    void OnFrameEnd() override;

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void WriteMeterLine(double now);

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    double lastNow_ = 0.0;
    std::unique_ptr<std::ofstream> meter_;
};

/// Facts of the audio output that game code reads.
class AudioSettings {
public:
    /// The audio clock in seconds: samples mixed so far / the output rate. Scheduled starts and
    /// stops are given on this clock. 0 when no engine runs.
    static double DspTime();
    /// The output sample rate in frames per second.
    static int OutputSampleRate() { return kMixerRate; }
};

}  // namespace rf
