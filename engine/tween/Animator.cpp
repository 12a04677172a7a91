/*
 * Plays keyed clips on an object's transform. SetTrigger picks a clip and, if none is running,
 * records the transform as the rest pose; Update feeds frame time to Advance, and Apply combines
 * each track's sample with that rest. playing_ is an index into clips, or -1 when idle. A clip
 * that runs out leaves its last pose standing, while stopping a running one restores the rest.
 */
#include "engine/tween/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/FieldTraits.h"

namespace rf {

void AnimatorKey::Describe(RecordBuilder<AnimatorKey>& r) {
    r.Field("time", &AnimatorKey::time);
    r.Field("value", &AnimatorKey::value);
}

void AnimatorTrack::Describe(RecordBuilder<AnimatorTrack>& r) {
    r.Field("property", &AnimatorTrack::property);
    r.Field("keys", &AnimatorTrack::keys);
    r.Field("smooth", &AnimatorTrack::smooth);
}

void AnimatorClip::Describe(RecordBuilder<AnimatorClip>& r) {
    r.Field("trigger", &AnimatorClip::trigger);
    r.Field("tracks", &AnimatorClip::tracks);
    r.Field("speed", &AnimatorClip::speed);
}

glm::vec3 AnimatorTrack::Sample(float time) const {
    // The neutral value for Apply: scale multiplies the rest, the other properties add to it or
    // turn it.
    if (keys.empty())
        return property == AnimatedProperty::LocalScale ? glm::vec3(1.f) : glm::vec3(0.f);
    // Keys are taken in the order written; a key earlier than the one before it is reached at once.
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimatorKey& a = keys[i - 1];
        const AnimatorKey& b = keys[i];
        if (time >= b.time) continue;
        float span = b.time - a.time;
        // With keys at 0 and 2, time 0.5 gives f = 0.25, which smoothing turns into 0.156. A span
        // of zero or less jumps to the later key.
        float f = span > 0.f ? (time - a.time) / span : 1.f;
        if (smooth) f = f * f * (3.f - 2.f * f);
        return a.value + (b.value - a.value) * f;
    }
    return keys.back().value;
}

float AnimatorTrack::Duration() const {
    float d = 0.f;
    // Takes the largest time, not the last, since keys may be out of order.
    for (const AnimatorKey& k : keys) d = std::max(d, k.time);
    return d;
}

float AnimatorClip::Duration() const {
    float d = 0.f;
    for (const AnimatorTrack& t : tracks) d = std::max(d, t.Duration());
    return d;
}

const AnimatorClip* Animator::FindClip(std::string_view trigger) const {
    // With duplicate triggers the first clip wins.
    for (const AnimatorClip& c : clips)
        if (c.trigger == trigger) return &c;
    return nullptr;
}

std::string_view Animator::PlayingTrigger() const {
    return playing_ >= 0 ? std::string_view(clips[std::size_t(playing_)].trigger)
                         : std::string_view();
}

bool Animator::SetTrigger(std::string trigger) {
    const AnimatorClip* clip = FindClip(trigger);
    if (!clip) return false;
    // Capturing during a running clip would take its moving pose as the rest, and the offsets
    // would pile up.
    if (!IsPlaying()) CaptureRest();
    playing_ = int(clip - clips.data());
    time_ = 0.f;
    // Shows the first pose at once instead of at the next Update.
    Apply();
    return true;
}

void Animator::Stop() {
    if (!IsPlaying()) return;
    playing_ = -1;
    time_ = 0.f;
    Transform& t = GetTransform();
    t.SetLocalPosition(restPosition_);
    t.SetLocalScale(restScale_);
    t.SetLocalRotation(restRotation_);
}

void Animator::Advance(float seconds) {
    if (!IsPlaying()) return;
    const AnimatorClip& clip = clips[std::size_t(playing_)];
    if (clip.speed > 0.f) time_ += seconds * clip.speed;
    // Applied before the end test, so a step past the end still lands on the last keys.
    Apply();
    // A clip with a speed of 0 or less holds its pose and counts as playing until it is stopped or
    // replaced.
    if (time_ >= clip.Duration() && clip.speed > 0.f) {
        playing_ = -1;
        time_ = 0.f;
    }
}

void Animator::Update() {
    Advance(unscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

void Animator::OnDisable() {
    Stop();
}

void Animator::CaptureRest() {
    Transform& t = GetTransform();
    restPosition_ = t.LocalPosition();
    restScale_ = t.LocalScale();
    restRotation_ = t.LocalRotation();
}

void Animator::Apply() {
    const AnimatorClip& clip = clips[std::size_t(playing_)];
    Transform& t = GetTransform();
    for (const AnimatorTrack& track : clip.tracks) {
        glm::vec3 v = track.Sample(time_);
        switch (track.property) {
            case AnimatedProperty::LocalPosition:
                t.SetLocalPosition(restPosition_ + v);
                break;
            case AnimatedProperty::LocalScale:
                t.SetLocalScale(restScale_ * v);
                break;
            case AnimatedProperty::LocalEulerAngles:
                // Multiplied on the right, so the sampled turn happens about the rest pose's own
                // axes.
                t.SetLocalRotation(restRotation_ * EulerToQuat(v));
                break;
        }
    }
}

RF_COMPONENT(Animator) {
    t.Field("clips", &Animator::clips);
    t.Field("unscaledTime", &Animator::unscaledTime);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("Stop", &Animator::Stop);
}

}  // namespace rf
