/*
 * Checks how AudioClip turns encoded sound into samples, with WAV data built in memory and with
 * the game's own sound files. Good input is judged by its properties, its length and the level of
 * its samples; broken input must give no clip and an error that names the clip or the path.
 * Several tests read from RINGFALL_ASSET_DIR, so the sounds must be present there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestHelpers.h"

namespace rf {
namespace {

using test::Repeat;
using test::WavBytes;

// A file that cannot be opened gives an empty vector rather than an error, so the caller has to
// check the size.
std::vector<std::uint8_t> ReadAsset(const std::string& file) {
    std::ifstream in(std::string(RINGFALL_ASSET_DIR) + "/sounds/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipTest, DecodesWavSampleFormatsToTheMixerRate) {
    struct Case {
        const char* label;
        // The format is the WAV encoding tag: 1 is integer PCM, 3 is IEEE float.
        int format, channels, rate, bits;
        // One half is 192 in unsigned 8-bit PCM, where 128 is silence: (192 - 128) / 128. In
        // signed 16-bit PCM it is 16384 / 32768. The number of values is frames times channels;
        // 0.1 s at 11025 Hz is cut from 1102.5 to 1102 frames.
        std::vector<std::uint8_t> data;
        int expectChannels;
    };
    // Every case holds 0.1 s of a level of one half, so a decoded sample can be checked.
    const Case cases[] = {
        {"pcm8 stereo", 1, 2, 11025, 8, Repeat<std::uint8_t>(192, 2 * 1102), 2},
        {"pcm16 mono", 1, 1, 22050, 16, Repeat<std::int16_t>(16384, 2205), 1},
        {"float32 mono", 3, 1, 48000, 32, Repeat<float>(0.5f, 4800), 1},
        {"pcm16 six channels", 1, 6, 44100, 16, Repeat<std::int16_t>(16384, 6 * 4410), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto bytes = WavBytes(c.format, c.channels, c.rate, c.bits, c.data);
        const ClipLoadResult result = AudioClip::Decode(bytes, "level");
        // An assertion rather than an expectation, because the clip is dereferenced next; a
        // failure leaves the whole test, so later cases do not run.
        ASSERT_TRUE(result) << result.Error();
        const AudioClip& clip = *result.Value();
        EXPECT_EQ(clip.Name(), "level");
        EXPECT_EQ(clip.Frequency(), c.rate);
        EXPECT_EQ(clip.SourceChannels(), c.channels);
        EXPECT_EQ(clip.Channels(), c.expectChannels);
        EXPECT_NEAR(clip.Length(), 0.1, 0.001);
        // Frames are counted at the mixer's rate, not at the source rate that Frequency reports,
        // so each case must come to about a tenth of kMixerRate.
        EXPECT_NEAR(static_cast<double>(clip.Frames()), clip.Length() * kMixerRate, 64.0);
        // Folding six channels into two can change the level, so only the mono and stereo cases
        // check it.
        if (c.channels <= 2) {
            // Halving before multiplying keeps the index on the first channel of a frame: 4801
            // stereo frames give 2400 * 2 = 4800, while the other order would give 4801, the
            // second channel.
            const std::int64_t middle = clip.Frames() / 2 * clip.Channels();
            EXPECT_NEAR(clip.Data()[middle], 0.5f, 0.01f);
        }
    }
}

TEST(AudioClipTest, NonFiniteFloatSamplesBecomeSilence) {
    std::vector<std::uint8_t> data = Repeat<float>(std::numeric_limits<float>::quiet_NaN(), 50);
    const auto inf = Repeat<float>(-std::numeric_limits<float>::infinity(), 50);
    data.insert(data.end(), inf.begin(), inf.end());
    const ClipLoadResult result = AudioClip::Decode(WavBytes(3, 1, 48000, 32, data), "odd");
    ASSERT_TRUE(result) << result.Error();
    // The clip is mono, so the frame count is also the number of samples.
    for (std::int64_t i = 0; i < result.Value()->Frames(); ++i)
        ASSERT_EQ(result.Value()->Data()[i], 0.0f);
}

TEST(AudioClipTest, DecodesTheGameSounds) {
    struct Case {
        const char* file;
        const char* name;
        double length;
    };
    const Case cases[] = {
        {"tap.wav", "tap", 0.07},
        {"click.wav", "click", 0.025},
        {"pop.ogg", "pop", 0.12},
        {"ring_break.ogg", "ring_break", 0.45},
        {"crash.ogg", "crash", 0.8},
        {"win.ogg", "win", 1.46},
        {"music_loop.ogg", "music_loop", 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ClipLoadResult result =
            AudioClip::LoadFile(std::string(RINGFALL_ASSET_DIR) + "/sounds/" + c.file);
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(result.Value()->Name(), c.name);
        EXPECT_NEAR(result.Value()->Length(), c.length, 0.001);
        float peak = 0.0f;
        // Data holds the samples of all channels, so the frame count alone would leave half of a
        // stereo clip unread.
        const std::int64_t count = result.Value()->Frames() * result.Value()->Channels();
        for (std::int64_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(result.Value()->Data()[i]));
        EXPECT_GT(peak, 0.1f) << "the clip is silent";
        EXPECT_LE(peak, 1.0f);
    }
    // The music is cut to whole beats so that it loops without a gap.
    const ClipLoadResult music =
        AudioClip::LoadFile(std::string(RINGFALL_ASSET_DIR) + "/sounds/music_loop.ogg");
    ASSERT_TRUE(music);
    // This comparison is exact, unlike the length check above: at 44100 Hz, a tolerance of 0.001 s
    // would let about 44 samples pass either way.
    EXPECT_EQ(music.Value()->Samples(), 8 * music.Value()->Frequency());
}

TEST(AudioClipTest, BrokenFilesGiveAnErrorAndNoClip) {
    const std::vector<std::uint8_t> wav = WavBytes(1, 1, 22050, 16, Repeat<std::int16_t>(100, 400));
    const std::vector<std::uint8_t> ogg = ReadAsset("pop.ogg");
    // Guards the cuts below: head must not be asked for more bytes than there are, and one case
    // takes the first 100 of this file.
    ASSERT_GT(ogg.size(), 200u);
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    auto head = [](const std::vector<std::uint8_t>& v, std::size_t n) {
        return std::vector<std::uint8_t>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
    };
    std::vector<std::uint8_t> oggBody = ogg;
    // The first 28 bytes stay, so the data still begins with the Ogg signature; each later byte
    // becomes its index times 7, modulo 256, so byte 40 becomes 280 - 256 = 24.
    for (std::size_t i = 28; i < oggBody.size(); ++i) oggBody[i] = static_cast<std::uint8_t>(i * 7);

    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
    };
    // The cases go from no recognizable format, through cut or impossible headers, to damaged
    // contents. The over-long one has 601000 one-byte mono samples at 1000 Hz, which is 601 s, one
    // second past ten minutes; the low rate keeps the data small.
    const Case cases[] = {
        {"empty", {}},
        {"not audio", text("hello, this is no sound")},
        {"riff header only", head(wav, 12)},
        {"wav cut inside the format chunk", head(wav, 30)},
        {"wav without samples", WavBytes(1, 1, 22050, 16, {})},
        {"wav of an unknown encoding", WavBytes(99, 1, 22050, 16, Repeat<std::int16_t>(1, 64))},
        {"wav with no channels", WavBytes(1, 0, 22050, 16, Repeat<std::int16_t>(1, 64))},
        {"wav with rate zero", WavBytes(1, 1, 0, 16, Repeat<std::int16_t>(1, 64))},
        {"wav of over ten minutes", WavBytes(1, 1, 1000, 8, Repeat<std::uint8_t>(128, 601000))},
        {"ogg signature only", head(ogg, 4)},
        {"ogg cut in its headers", head(ogg, 100)},
        {"ogg with scrambled pages", oggBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ClipLoadResult result = AudioClip::Decode(c.bytes, "broken");
        EXPECT_FALSE(result);
        // The name given to Decode must appear in the error in single quotes, so that the message
        // tells which clip failed.
        EXPECT_NE(result.Error().find("'broken'"), std::string::npos) << result.Error();
    }

    // LoadFile gets no separate name, so here the error has to contain the full path.
    const ClipLoadResult missing = AudioClip::LoadFile("/nonexistent/dir/gone.wav");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("/nonexistent/dir/gone.wav"), std::string::npos)
        << missing.Error();
}

}  // namespace
}  // namespace rf
