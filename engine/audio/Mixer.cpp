/*
 * Sums the playing clips into one stereo buffer and keeps the audio clock. The control calls take
 * the mutex, look a source up by id, and then change its settings or add and end voices. Mix adds
 * the unfinished voices into the buffer, limits the sum and moves clock_ on last, so voices are
 * placed against the clock of the buffer's first frame. A voice knows its source by slot index,
 * and one that has ended stays in the list, marked finished, until Reap takes it out. Pump follows
 * the same path without a device, but skips rendering when there are no voices.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace rf {
namespace {

// The most frames Pump renders in one Mix call; scratch_ is sized from it, so the two must change
// together.
constexpr int kPumpChunk = 1024;

const int kHoldFrames = static_cast<int>(Mixer::kLimiterHoldSeconds * kMixerRate);
// Each frame of recovery the limiter's cut keeps this share of itself.
const float kReleaseKeep =
    static_cast<float>(std::exp(-1.0 / (Mixer::kLimiterReleaseSeconds * kMixerRate)));
// A cut smaller than this snaps to none, so the mix is exactly itself again (-0.0001 dB).
constexpr float kUnitySnap = 1e-5f;

float Unit(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v < 1.0f ? v : 1.0f;
}

// NaN, infinity and negatives become 0, but there is no upper limit: a one-shot scaled by 2 plays
// at twice the source volume.
float NonNegative(float v) {
    if (!(v > 0.0f) || !std::isfinite(v)) return 0.0f;
    return v;
}

}  // namespace

Mixer::Mixer() : scratch_(static_cast<std::size_t>(kPumpChunk * kChannels)) {
    voices_.reserve(256);
}

Mixer::~Mixer() = default;

std::int64_t Mixer::FrameAt(double seconds) {
    // Written as a negated test so that NaN also lands on frame 0.
    if (!(seconds > 0.0)) return 0;
    const double frames = seconds * kMixerRate;
    // Past this llround could leave the int64 range. The result equals a voice's default endFrame,
    // so an end time of infinity means no end.
    if (frames >= 9.0e18) return INT64_MAX;
    return std::llround(frames);
}

// The generation tells a reused slot from the one an old id named: once slot 3 goes from
// generation 1 to 2, the id {3, 1} finds nothing. The pointer holds only under the lock, since
// CreateSource may grow the vector.
Mixer::Source* Mixer::Find(SourceId id) {
    if (!id || id.index >= sources_.size()) return nullptr;
    Source& s = sources_[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const Mixer::Source* Mixer::Find(SourceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

// StartMain ends the previous main voice before it adds one, so a source has at most one live main
// voice. Finished ones may still wait in the list, hence the Live test.
Mixer::Voice* Mixer::MainVoice(std::uint32_t source) {
    for (Voice& v : voices_) {
        if (v.main && v.source == source && Live(v)) return &v;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::MainVoice(std::uint32_t source) const {
    return const_cast<Mixer*>(this)->MainVoice(source);
}

// Comparing endFrame with the clock makes a voice count as ended as soon as its end has passed,
// even before Mix marks it. A scheduled voice that has not begun is live.
bool Mixer::Live(const Voice& voice) const {
    return !voice.finished && voice.endFrame > clock_;
}

SourceId Mixer::CreateSource() {
    std::lock_guard lock(mutex_);
    std::uint32_t index;
    if (!freeSources_.empty()) {
        index = freeSources_.back();
        freeSources_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(sources_.size());
        sources_.emplace_back();
    }
    Source& s = sources_[index];
    // Read before the slot is reset below. Generation 0 means "no source", so the count wraps from
    // its highest value to 1.
    const std::uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s = Source{};
    s.generation = generation;
    s.alive = true;
    return {index, generation};
}

void Mixer::DestroySource(SourceId id) {
    // Declared before the lock so it is destroyed after the unlock: a last reference to the clip
    // is not freed while Mix waits.
    ClipPtr clip;
    std::lock_guard lock(mutex_);
    Source* s = Find(id);
    if (s == nullptr) return;
    // The voices must be marked before the slot is freed: they name it by index alone, and a new
    // source may take it before they are reaped.
    EndVoices(id.index, false);
    clip = std::move(s->clip);
    s->alive = false;
    freeSources_.push_back(id.index);
}

// Only marks the voices; they hold their clips until the next Reap. The caller holds the lock.
void Mixer::EndVoices(std::uint32_t source, bool mainOnly) {
    for (Voice& v : voices_) {
        if (v.source == source && (!mainOnly || v.main)) v.finished = true;
    }
}

void Mixer::SetClip(SourceId id, ClipPtr clip) {
    std::lock_guard lock(mutex_);
    Source* s = Find(id);
    if (s == nullptr || s->clip == clip) return;
    EndVoices(id.index, true);
    s->startPosition = 0;
    std::swap(s->clip, clip);  // the old clip is released after the lock
}

ClipPtr Mixer::Clip(SourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(id);
    return s != nullptr ? s->clip : nullptr;
}

void Mixer::SetVolume(SourceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(id)) s->volume = Unit(volume);
}

float Mixer::Volume(SourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(id);
    return s != nullptr ? s->volume : 0.0f;
}

void Mixer::SetMute(SourceId id, bool mute) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(id)) s->mute = mute;
}

void Mixer::SetLoop(SourceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(id)) s->loop = loop;
}

// Replaces the source's main voice; with no clip set, the old voice still ends and nothing starts.
// The caller holds the lock.
void Mixer::StartMain(std::uint32_t source, Source& s, std::int64_t startFrame) {
    EndVoices(source, true);
    if (!s.clip) return;
    Voice v;
    v.source = source;
    v.clip = s.clip;
    v.main = true;
    v.position = std::min(s.startPosition, s.clip->Frames());
    v.startFrame = std::max(startFrame, clock_);
    // The set position serves one start: after SetTime(2) on a stopped source, the first Play
    // begins at 2 s and the next at 0.
    s.startPosition = 0;
    voices_.push_back(std::move(v));
}

void Mixer::Play(SourceId id) {
    // Must come before the lock, because Reap takes the same non-recursive mutex. Reaping here
    // keeps ended voices from piling up when a device calls Mix and nobody calls Pump.
    Reap();
    std::lock_guard lock(mutex_);
    if (Source* s = Find(id)) StartMain(id.index, *s, clock_);
}

void Mixer::PlayScheduled(SourceId id, double time) {
    if (std::isnan(time)) return;
    Reap();
    std::lock_guard lock(mutex_);
    if (Source* s = Find(id)) StartMain(id.index, *s, FrameAt(time));
}

void Mixer::SetScheduledStartTime(SourceId id, double time) {
    if (std::isnan(time)) return;
    std::lock_guard lock(mutex_);
    if (Find(id) == nullptr) return;
    Voice* v = MainVoice(id.index);
    // Once the clock has reached startFrame the voice has begun, and its start is left alone.
    if (v != nullptr && v->startFrame > clock_) v->startFrame = std::max(FrameAt(time), clock_);
}

void Mixer::SetScheduledEndTime(SourceId id, double time) {
    // FrameAt turns NaN into frame 0, which here would end the voice at once.
    if (std::isnan(time)) return;
    std::lock_guard lock(mutex_);
    if (Find(id) == nullptr) return;
    if (Voice* v = MainVoice(id.index)) v->endFrame = FrameAt(time);
}

void Mixer::Stop(SourceId id) {
    std::lock_guard lock(mutex_);
    Source* s = Find(id);
    if (s == nullptr) return;
    EndVoices(id.index, false);
    s->startPosition = 0;
}

void Mixer::PlayOneShot(SourceId id, ClipPtr clip, float volumeScale) {
    if (!clip) return;
    Reap();
    std::lock_guard lock(mutex_);
    if (Find(id) == nullptr) return;
    // main stays false, so looping, seeking, Time and SetClip pass this voice by.
    Voice v;
    v.source = id.index;
    v.clip = std::move(clip);
    v.scale = NonNegative(volumeScale);
    v.startFrame = clock_;
    voices_.push_back(std::move(v));
}

bool Mixer::IsPlaying(SourceId id) const {
    std::lock_guard lock(mutex_);
    if (Find(id) == nullptr) return false;
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == id.index && Live(v); });
}

double Mixer::Time(SourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(id);
    if (s == nullptr) return 0.0;
    const Voice* v = MainVoice(id.index);
    // A voice's position moves only when Mix renders, so the time advances in steps of a buffer.
    return static_cast<double>(v != nullptr ? v->position : s->startPosition) / kMixerRate;
}

void Mixer::SetTime(SourceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Source* s = Find(id);
    if (s == nullptr || std::isnan(seconds)) return;
    // A negative position would read before the clip's samples: it starts at the beginning.
    std::int64_t frame = std::max<std::int64_t>(0, FrameAt(seconds));
    if (s->clip) frame = std::min(frame, s->clip->Frames() - 1);
    // A scheduled voice that has not begun counts too: the seek moves its position, not
    // startPosition.
    if (Voice* v = MainVoice(id.index)) {
        v->position = std::min(frame, v->clip->Frames() - 1);
    } else {
        s->startPosition = frame;
    }
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Unit(volume);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

std::int64_t Mixer::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

double Mixer::DspTime() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(clock_) / kMixerRate;
}

int Mixer::LiveVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return Live(v); }));
}

void Mixer::MixVoice(Voice& voice, const Source& source, float* out, int frames) {
    // begin and stop are offsets into this buffer. With the clock at 1000, 512 frames, startFrame
    // 1300 and endFrame 1400, the voice fills frames 300 to 399.
    const std::int64_t begin = std::max<std::int64_t>(voice.startFrame - clock_, 0);
    if (begin >= frames) return;  // scheduled for a later buffer
    const std::int64_t stop = std::min<std::int64_t>(frames, voice.endFrame - clock_);
    if (stop <= begin) {
        voice.finished = true;
        return;
    }
    const AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.Frames();
    const bool loop = voice.main && source.loop;
    // Read once per buffer, so a change of volume or mute takes effect at a buffer's edge.
    const float gain = source.mute ? 0.0f : source.volume * voice.scale * master_;
    const float* data = clip.Data();

    std::int64_t at = begin;
    while (at < stop) {
        if (voice.position >= length) {
            if (!loop) break;
            voice.position = 0;
        }
        // Each pass runs to the stop or the clip's end, whichever is nearer. A looping 100-frame
        // clip at position 90 with 30 frames to fill takes 10, wraps, then takes 20.
        const std::int64_t n = std::min(stop - at, length - voice.position);
        // Silence skips only the adding; the position still moves, so a muted clip keeps its place
        // in time.
        if (gain != 0.0f) {
            if (metering_) heard_[clip.Name()] += n;
            float* o = out + at * kChannels;
            // Mono feeds both outputs equally; any other channel count is read as interleaved
            // stereo.
            if (clip.Channels() == 1) {
                const float* in = data + voice.position;
                for (std::int64_t i = 0; i < n; ++i) {
                    const float sample = in[i] * gain;
                    o[2 * i] += sample;
                    o[2 * i + 1] += sample;
                }
            } else {
                const float* in = data + voice.position * 2;
                for (std::int64_t i = 0; i < 2 * n; ++i) o[i] += in[i] * gain;
            }
        }
        at += n;
        voice.position += n;
    }
    // clock_ is still the buffer's start here. A voice that ends exactly with the buffer is marked
    // now, not one buffer later.
    if ((voice.position >= length && !loop) || voice.endFrame <= clock_ + frames) {
        voice.finished = true;
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add into the buffer, so it has to start at zero.
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * kChannels);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.finished) continue;
        MixVoice(v, sources_[v.source], out, frames);
    }
    Limit(out, frames);
    // Last, because MixVoice measures start and end frames from the clock at the buffer's start.
    clock_ += frames;
}

// Runs hold or recovery first, then checks the peak, so a cut raised by a frame already applies to
// that frame.
void Mixer::Limit(float* out, int frames) {
    static_assert(kChannels == 2);
    for (int i = 0; i < frames; ++i) {
        float* frame = out + static_cast<std::ptrdiff_t>(i) * kChannels;
        if (limiterHold_ > 0) {
            --limiterHold_;
        } else if (limiterCut_ > 0.0f) {
            limiterCut_ *= kReleaseKeep;
            if (limiterCut_ < kUnitySnap) limiterCut_ = 0.0f;
        }
        // Both channels share one gain, so the stereo picture stays where it was.
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        // Only a peak that the present cut does not tame raises the cut and restarts the hold. A
        // peak of 1.888 gives a cut of 0.5 and comes out at 0.944; a following peak of 1.0 comes
        // out at 0.5 and changes nothing.
        if (peak * (1.0f - limiterCut_) > kCeiling) {
            limiterCut_ = 1.0f - kCeiling / peak;
            limiterHold_ = kHoldFrames;
        }
        if (limiterCut_ > 0.0f) {
            const float gain = 1.0f - limiterCut_;
            frame[0] *= gain;
            frame[1] *= gain;
        }
    }
}

// Has to stay in step with Limit. With 100 hold frames left, 1000 idle frames use up the hold and
// recover for 900.
void Mixer::LimiterIdle(std::int64_t frames) {
    // What Limit does over frames of silence.
    const std::int64_t held = std::min<std::int64_t>(frames, limiterHold_);
    limiterHold_ -= static_cast<int>(held);
    frames -= held;
    if (frames <= 0 || limiterCut_ <= 0.0f) return;
    // One power stands in for a multiplication per frame, so a long silence costs no loop.
    limiterCut_ *= static_cast<float>(std::pow(kReleaseKeep, static_cast<double>(frames)));
    if (limiterCut_ < kUnitySnap) limiterCut_ = 0.0f;
}

float Mixer::LimiterGain() const {
    std::lock_guard lock(mutex_);
    return 1.0f - limiterCut_;
}

void Mixer::SetMetering(bool on) {
    std::lock_guard lock(mutex_);
    metering_ = on;
    heard_.clear();
}

std::map<std::string, std::int64_t> Mixer::TakeHeard() {
    std::lock_guard lock(mutex_);
    return std::exchange(heard_, {});
}

void Mixer::Pump(std::int64_t frames) {
    Reap();
    {
        // The block frees the mutex before the loop, since Mix and Reap lock it themselves.
        std::lock_guard lock(mutex_);
        if (voices_.empty()) {  // nothing to hear: only the clock moves (and the limiter recovers)
            // A negative count must not turn the clock back.
            frames = std::max<std::int64_t>(frames, 0);
            LimiterIdle(frames);
            clock_ += frames;
            return;
        }
    }
    while (frames > 0) {
        // 2500 frames go out as 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<std::int64_t>(frames, kPumpChunk));
        Mix(scratch_.data(), n);
        frames -= n;
    }
    Reap();
}

// Goes by the finished mark, not by Live, so a voice past its endFrame stays until Mix marks it.
// The clips are handed to the caller, which holds the lock and can release them after it.
void Mixer::ReapLocked(std::vector<ClipPtr>& dropped) {
    auto ended = std::stable_partition(voices_.begin(), voices_.end(),
                                       [](const Voice& v) { return !v.finished; });
    for (auto it = ended; it != voices_.end(); ++it) dropped.push_back(std::move(it->clip));
    voices_.erase(ended, voices_.end());
}

void Mixer::Reap() {
    std::vector<ClipPtr> dropped;  // released after the lock, so Mix never waits on a free
    std::lock_guard lock(mutex_);
    ReapLocked(dropped);
}

}  // namespace rf
