#pragma once
// Sound clips: decoded once, converted to the mixer's sample rate, shared read-only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace rf {

/// Frame rate every clip is converted to and the mixer runs at.
inline constexpr int kMixerRate = 48000;

class AudioClip;

/// A clip as assets, sources and voices share it (clips never change once made).
using ClipPtr = std::shared_ptr<AudioClip>;

/// Outcome of decoding a clip: the clip (never null), or a text that says why there is none.
using ClipLoadResult = Result<ClipPtr>;

/// A decoded sound: float frames at the mixer rate, one or two channels.
class AudioClip {
public:
    /// Decodes WAV or OGG Vorbis bytes (told apart by their header); name becomes the clip's name.
    static ClipLoadResult Decode(std::span<const std::uint8_t> bytes, std::string name);
    /// Reads and decodes a file; the clip is named after the file without folder and extension.
    static ClipLoadResult LoadFile(const std::string& path);
    /// Makes a clip from interleaved float samples at any rate (1 or 2 channels kept, more mixed
    /// down to stereo); fails on an empty buffer, a bad rate or a channel count outside 1..8.
    static ClipLoadResult FromSamples(std::string name, std::span<const float> interleaved,
                                      int channels, int rate);

    /// The clip's name (its asset name).
    const std::string& Name() const { return name_; }
    /// Length in seconds, from the decoded frames at the source rate.
    double Length() const { return static_cast<double>(sourceFrames_) / sourceRate_; }
    /// Sample rate of the decoded data before conversion.
    int Frequency() const { return sourceRate_; }
    /// Channel count of the decoded data before conversion.
    int SourceChannels() const { return sourceChannels_; }
    /// Number of frames at the source rate.
    std::int64_t Samples() const { return sourceFrames_; }

    /// Channels of the converted data (1 or 2).
    int Channels() const { return channels_; }
    /// Number of frames at the mixer rate.
    std::int64_t Frames() const { return frames_; }
    /// Converted interleaved samples at the mixer rate.
    const float* Data() const { return data_.data(); }

private:
    AudioClip() = default;
    static ClipLoadResult DecodeWav(std::span<const std::uint8_t> bytes, std::string name);
    static ClipLoadResult DecodeOgg(std::span<const std::uint8_t> bytes, std::string name);
    // Converts samples of an SDL sample format to a clip at the mixer rate.
    static ClipLoadResult Build(std::string name, const void* samples, std::size_t bytes,
                                std::uint16_t format, int channels, int rate);

    std::string name_;
    int sourceRate_ = kMixerRate;
    int sourceChannels_ = 1;
    std::int64_t sourceFrames_ = 0;
    int channels_ = 1;
    std::int64_t frames_ = 0;
    std::vector<float> data_;
};

}  // namespace rf
