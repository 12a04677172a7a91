/*
 * Turns WAV, OGG Vorbis or raw float samples into clips of mono or stereo float data at the
 * mixer's rate. LoadFile reads a file and passes its bytes to Decode, which picks a decoder by the
 * leading tags. Both decoders and FromSamples end in Build, which checks the limits, converts the
 * format and channels, resamples if the rate differs and fills in the clip. Failures come back as
 * a result that carries the clip's name.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <fmt/format.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace rf {
namespace {

constexpr int kMaxChannels = 8;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr std::int64_t kMaxClipSeconds = 600;

// Puts the clip's name in front of the reason. The call inside must stay qualified, because this
// function hides the outer one of the same name.
Failure Fail(std::string_view name, std::string_view why) {
    return rf::Fail(fmt::format("audio clip '{}': {}", name, why));
}

// Returns false when the data ends before the tag does: a tag of four bytes at offset 8 needs at
// least 12 bytes.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

// Converts interleaved samples of any SDL format and channel count to float at the same rate
// (mono stays mono, everything else becomes stereo).
bool ToFloat(const void* samples, int bytes, SDL_AudioFormat format, int channels, int rate,
             std::vector<float>& out, int& outChannels, std::string& error) {
    outChannels = channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    // SDL returns a negative value on error, 0 when the data already has the target format and 1
    // when a conversion is needed.
    const int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate,
                                        AUDIO_F32SYS, static_cast<Uint8>(outChannels), rate);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input. The size is rounded up to whole floats.
    const std::size_t capacity =
        static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult);
    std::vector<float> buffer((capacity + sizeof(float) - 1) / sizeof(float));
    std::memcpy(buffer.data(), samples, static_cast<std::size_t>(bytes));
    cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
    cvt.len = bytes;
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Without a conversion the copied bytes are already the result, and len_cvt was never set by a
    // conversion.
    const int length = built == 1 ? cvt.len_cvt : bytes;
    buffer.resize(static_cast<std::size_t>(length) / sizeof(float));
    out = std::move(buffer);
    return true;
}

// Windowed-sinc resampling of interleaved float frames. The kernel is tabulated once; its cutoff
// follows the lower of the two rates, so downsampling does not alias.
class Resampler {
public:
    static constexpr int kZeroCrossings = 12;
    static constexpr int kTableSteps = 512;

    // Tabulates one half of the symmetric kernel, 512 steps per zero crossing. The window is 0.42
    // + 0.5 + 0.08 = 1 at the centre and 0.42 - 0.5 + 0.08 = 0 at crossing 12, so the kernel fades
    // out without a step. The extra entries let Kernel read the one after its index.
    Resampler() : table_(kZeroCrossings * kTableSteps + 2) {
        constexpr double kPi = 3.14159265358979323846;
        for (std::size_t i = 0; i < table_.size(); ++i) {
            const double u = static_cast<double>(i) / kTableSteps;
            const double sinc = u == 0.0 ? 1.0 : std::sin(kPi * u) / (kPi * u);
            const double w = u >= kZeroCrossings
                                 ? 0.0
                                 : 0.42 + 0.5 * std::cos(kPi * u / kZeroCrossings) +
                                       0.08 * std::cos(2.0 * kPi * u / kZeroCrossings);
            table_[i] = sinc * w;
        }
    }

    std::vector<float> Run(const std::vector<float>& in, int channels, int inRate,
                           int outRate) const {
        const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / channels;
        // Rounds to the nearest frame: 1000 frames from 22050 to 48000 Hz give 2177, where plain
        // division would give 2176. The product needs 64 bits for long clips.
        const std::int64_t outFrames = (inFrames * outRate + inRate / 2) / inRate;
        const double step = static_cast<double>(inRate) / outRate;
        // Going from 96000 to 48000 Hz gives a cutoff of 0.5 and a reach of 24 input frames to
        // each side; upsampling keeps 1 and 12.
        const double cutoff = std::min(1.0, static_cast<double>(outRate) / inRate);
        const int reach = static_cast<int>(std::ceil(kZeroCrossings / cutoff));
        std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
        std::vector<double> acc(static_cast<std::size_t>(channels));
        for (std::int64_t j = 0; j < outFrames; ++j) {
            // Computed from j each time, so rounding errors do not add up over a long clip.
            const double t = static_cast<double>(j) * step;
            const std::int64_t base = static_cast<std::int64_t>(std::floor(t));
            std::fill(acc.begin(), acc.end(), 0.0);
            double weights = 0.0;
            // Covers 2 * reach frames around t. The next frame on either side is at least reach
            // away, where the kernel is 0.
            for (std::int64_t k = base - reach + 1; k <= base + reach; ++k) {
                const double w = Kernel(std::abs(t - static_cast<double>(k)) * cutoff);
                if (w == 0.0) continue;
                // Counted before the bounds check, so frames missing at the ends act as silence.
                // Counted after it, the few remaining frames would be scaled up to full weight.
                weights += w;
                if (k < 0 || k >= inFrames) continue;  // silence beyond both ends
                for (int c = 0; c < channels; ++c) acc[c] += w * in[k * channels + c];
            }
            // Normalised by the full kernel sum so a steady level stays exactly that level.
            const double scale = weights != 0.0 ? 1.0 / weights : 0.0;
            for (int c = 0; c < channels; ++c) {
                out[static_cast<std::size_t>(j * channels + c)] =
                    static_cast<float>(acc[c] * scale);
            }
        }
        return out;
    }

private:
    // Interpolates linearly between table entries and expects u to be at least 0. For u = 0.501, x
    // is 256.512, so the result lies 0.512 of the way from entry 256 to entry 257.
    double Kernel(double u) const {
        if (u >= kZeroCrossings) return 0.0;
        const double x = u * kTableSteps;
        const std::size_t i = static_cast<std::size_t>(x);
        const double f = x - static_cast<double>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

    std::vector<double> table_;
};

}  // namespace

// Every clip is made here. The samples are copied during conversion, so the caller may free its
// buffer once this returns.
ClipLoadResult AudioClip::Build(std::string name, const void* samples, std::size_t bytes,
                                std::uint16_t format, int channels, int rate) {
    if (channels < 1 || channels > kMaxChannels) {
        return Fail(name, fmt::format("unsupported channel count {}", channels));
    }
    if (rate < kMinRate || rate > kMaxRate) {
        return Fail(name, fmt::format("unsupported sample rate {}", rate));
    }
    // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so 10 bytes hold 2
    // frames and the last 2 bytes are left out of the conversion. A format under 8 bits gives 0,
    // which the next line keeps out of the division.
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) *
                                   static_cast<std::size_t>(channels);
    const std::size_t sourceFrames = frameBytes == 0 ? 0 : bytes / frameBytes;
    if (sourceFrames == 0) return Fail(name, "holds no samples");
    // The byte count must fit an int for SDL. The length is measured at the source rate, so 44100
    // Hz allows 26,460,000 frames.
    if (bytes > static_cast<std::size_t>(INT_MAX) ||
        sourceFrames > static_cast<std::size_t>(kMaxClipSeconds * rate)) {
        return Fail(name, fmt::format("longer than {} seconds", kMaxClipSeconds));
    }

    std::shared_ptr<AudioClip> clip(new AudioClip());
    std::string error;
    std::vector<float> converted;
    // Sets channels_ to 1 or 2. From here on the data must be indexed with that count and not with
    // the source's channels.
    if (!ToFloat(samples, static_cast<int>(sourceFrames * frameBytes), format, channels, rate,
                 converted, clip->channels_, error)) {
        return Fail(name, fmt::format("cannot convert samples: {}", error));
    }
    if (rate == kMixerRate) {
        clip->data_ = std::move(converted);
    } else {
        // The table is built when the first clip needs resampling and shared by later ones; Run is
        // const and leaves it unchanged.
        static const Resampler resampler;
        clip->data_ = resampler.Run(converted, clip->channels_, rate, kMixerRate);
    }
    // Runs after resampling, which spreads one bad input sample to every output frame whose window
    // reaches it.
    for (float& sample : clip->data_) {
        if (!std::isfinite(sample)) sample = 0.0f;  // float files may carry NaN or infinity
    }
    clip->frames_ = static_cast<std::int64_t>(clip->data_.size()) / clip->channels_;
    // Rounding can leave nothing of a very short clip: one frame at 384000 Hz becomes 0 frames at
    // any mixer rate below 192000.
    if (clip->frames_ == 0) return Fail(name, "holds no samples");
    // Moved only now, because the failure returns above still need the name.
    clip->name_ = std::move(name);
    clip->sourceRate_ = rate;
    clip->sourceChannels_ = channels;
    clip->sourceFrames_ = static_cast<std::int64_t>(sourceFrames);
    return ClipPtr(std::move(clip));
}

ClipLoadResult AudioClip::DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    SDL_RWops* io = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (io == nullptr) return Fail(name, SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream, on failure too, so it is not closed here.
    if (SDL_LoadWAV_RW(io, 1, &spec, &buffer, &length) == nullptr) {
        return Fail(name, fmt::format("not a readable WAV file: {}", SDL_GetError()));
    }
    ClipLoadResult result =
        AudioClip::Build(std::move(name), buffer, length, spec.format, spec.channels, spec.freq);
    // SDL allocated this buffer, so it is released through SDL, and only after Build has read it.
    SDL_FreeWAV(buffer);
    return result;
}

ClipLoadResult AudioClip::DecodeOgg(std::span<const std::uint8_t> bytes, std::string name) {
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (vorbis == nullptr) {
        return Fail(name, fmt::format("not a readable OGG Vorbis file (decoder error {})", error));
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    if (channels < 1 || channels > kMaxChannels) {
        stb_vorbis_close(vorbis);
        return Fail(name, fmt::format("unsupported channel count {}", channels));
    }
    // Counts floats over all channels, not frames: 44100 Hz stereo gives 600 * 44100 * 2 =
    // 52,920,000. The floor on the rate keeps the limit above 0 until Build checks the rate
    // itself.
    const std::size_t limit = static_cast<std::size_t>(kMaxClipSeconds) *
                              std::max<unsigned>(info.sample_rate, kMinRate) *
                              static_cast<std::size_t>(channels);
    std::vector<float> samples;
    std::vector<float> chunk(static_cast<std::size_t>(4096 * channels));
    for (;;) {
        // Takes the chunk's size in floats but returns frames per channel, hence the
        // multiplication below. It returns 0 at the end of the stream.
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * channels);
        // Checked after each chunk, so a small file that decodes to a very long clip is stopped
        // early and does not fill memory first.
        if (samples.size() > limit) {
            stb_vorbis_close(vorbis);
            return Fail(name, fmt::format("longer than {} seconds", kMaxClipSeconds));
        }
    }
    // Must be read before the decoder is closed.
    const int streamError = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    // An error counts only if nothing was decoded; otherwise the samples obtained so far become
    // the clip.
    if (samples.empty() && streamError != VORBIS__no_error) {
        return Fail(name,
                    fmt::format("OGG Vorbis data is damaged (decoder error {})", streamError));
    }
    return AudioClip::Build(std::move(name), samples.data(), samples.size() * sizeof(float),
                            AUDIO_F32SYS, channels, static_cast<int>(info.sample_rate));
}

ClipLoadResult AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    // Both decoders cast the size to int, so this check must come before them.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(name, "file too large");
    // RIFF is a container for other kinds of data too, so the form type at offset 8 is checked as
    // well.
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
        return DecodeWav(bytes, std::move(name));
    }
    if (StartsWith(bytes, 0, "OggS")) return DecodeOgg(bytes, std::move(name));
    return Fail(name, "neither a WAV nor an OGG Vorbis file");
}

ClipLoadResult AudioClip::LoadFile(const std::string& path) {
    // The clip is named after the file without folder and extension: sfx/coin.ogg becomes coin.
    std::string name = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(name, fmt::format("cannot open '{}'", path));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(name, fmt::format("cannot read '{}'", path));
    return Decode(bytes, std::move(name));
}

// The samples are already float, so only the channel count and the rate may still need converting.
ClipLoadResult AudioClip::FromSamples(std::string name, std::span<const float> interleaved,
                                      int channels, int rate) {
    return AudioClip::Build(std::move(name), interleaved.data(), interleaved.size_bytes(),
                            AUDIO_F32SYS, channels, rate);
}

}  // namespace rf
