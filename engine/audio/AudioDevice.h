#pragma once
// The output a mixer plays through: an SDL audio device, or a null device that only keeps time.

#include <cstdint>
#include <string>

#include "engine/audio/Mixer.h"

namespace rf {

/// Plays a mixer through SDL audio, or silently through a null device that advances the clock
/// only when told to (so headless runs and tests are deterministic).
class AudioDevice {
public:
    /// Frames per SDL callback buffer.
    static constexpr int kBufferFrames = 1024;

    /// Binds to a mixer that outlives the device; starts closed, as a null device.
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens SDL audio (the driver SDL_AUDIODRIVER names, else SDL's choice) at 48 kHz stereo
    /// float. On failure stays a null device, logs one warning and returns false.
    bool Open();
    /// Stops the callback and closes the device; the device is a null device afterwards.
    void Close();
    /// True while an SDL device renders the mix.
    bool IsOpen() const { return device_ != 0; }
    /// Name of the SDL driver in use, or "null".
    const std::string& DriverName() const { return driver_; }

    /// Null device: renders and discards the frames of elapsed seconds (fractions carry over);
    /// an open device keeps its own time and only reaps ended voices. Main thread.
    void Advance(double seconds);

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    double pending_ = 0.0;  // null device: frames owed but not yet pumped
    std::string driver_ = "null";
};

}  // namespace rf
