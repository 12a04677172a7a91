#pragma once
// Clips and WAV files made in memory, and environment overrides, for the audio tests.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rf::test {

/// A mono clip at the mixer rate whose every sample is value.
inline ClipPtr ConstantClip(float value, int frames, std::string name = "constant") {
    std::vector<float> samples(static_cast<std::size_t>(frames), value);
    return AudioClip::FromSamples(std::move(name), samples, 1, kMixerRate).Value();
}

/// A mono clip at the mixer rate whose sample i is i / frames, so a sample tells its position.
inline ClipPtr RampClip(int frames, std::string name = "ramp") {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = float(i) / float(frames);
    return AudioClip::FromSamples(std::move(name), samples, 1, kMixerRate).Value();
}

/// Bytes of a PCM (format 1) or float (format 3) WAV file holding the given sample bytes.
inline std::vector<std::uint8_t> WavBytes(int format, int channels, int rate, int bits,
                                          const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
    tag("RIFF");
    put(static_cast<std::uint32_t>(36 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(static_cast<std::uint32_t>(format), 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * block, 4);
    put(block, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

/// Sample bytes of frames * channels copies of one little-endian sample value.
template <class T>
std::vector<std::uint8_t> Repeat(T value, int count) {
    std::vector<std::uint8_t> out(sizeof(T) * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) std::memcpy(out.data() + i * sizeof(T), &value, sizeof(T));
    return out;
}

/// Sets environment variables for one test and puts the old values back.
class EnvOverride {
public:
    EnvOverride() = default;
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first, it->second->c_str(), 1);
            } else {
                unsetenv(it->first);
            }
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

/// Reads a raw file of float samples (what the disk audio driver writes).
inline std::vector<float> ReadFloats(const std::string& file) {
    std::vector<float> samples;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        float s;
        while (std::fread(&s, sizeof s, 1, f) == 1) samples.push_back(s);
        std::fclose(f);
    }
    return samples;
}

}  // namespace rf::test
