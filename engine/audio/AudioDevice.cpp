/*
 * Feeds the mixer from one of two clocks: SDL's callback thread while a device is open, or the
 * caller's Advance while none is. A failed Open leaves the null state in place, so callers carry
 * on the same way whatever it returns. device_ picks the path, and on an open device Advance
 * renders nothing.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace rf {

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open() {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio driver ({0}); playing silently", SDL_GetError());
        return false;
    }
    subsystem_ = true;

    SDL_AudioSpec want{};
    want.freq = kMixerRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts our fixed format to whatever the hardware takes.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning("Audio: cannot open an audio device ({0}); playing silently", SDL_GetError());
        // Undoes the successful init above, so a later Open starts from scratch.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver != nullptr ? driver : "unknown";
    // SDL opens devices paused; no callback runs before this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        // SDL lets a running callback finish before this returns, so the audio thread no longer
        // touches the mixer afterwards.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    driver_ = "null";
    pending_ = 0.0;
}

void AudioDevice::Advance(double seconds) {
    if (IsOpen()) {
        mixer_.Reap();
        return;
    }
    // The negated comparison rejects NaN as well as zero and negative times.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    pending_ += seconds * kMixerRate;
    // A frame of 1/60 s owes 800 frames; if rounding gives 799.9999999, a plain floor would pump
    // 799. The tolerance yields 800, and the tiny negative remainder is then reset to 0.
    const double whole = std::floor(pending_ + 1e-6);  // absorb rounding of fixed frame times
    pending_ -= whole;
    if (pending_ < 0.0) pending_ = 0.0;
    mixer_.Pump(static_cast<std::int64_t>(whole));
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    // SDL gives the length in bytes: 8192 bytes of stereo float are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::kChannels);
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace rf
