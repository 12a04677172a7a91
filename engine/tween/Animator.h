#pragma once
// A small animator: named triggers, each playing a short clip of keyed transform changes.
//
// Clips are written in scene and template files:
//
//   { "type": "Animator", "clips": [
//       { "trigger": "Jump", "tracks": [
//           { "property": "LocalScale", "smooth": true,
//             "keys": [ {"time": 0, "value": [1, 1, 1]}, {"time": 0.08, "value": [1.3, 0.7, 1.3]},
//                       {"time": 0.3, "value": [1, 1, 1]} ] } ] } ] }
//
// Track values are relative to the pose the object had when the clip started (its rest pose):
// positions are added to it, scales multiply it, Euler angles turn it further.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/scene/Reflection.h"

namespace rf {

/// The transform value a track drives.
enum class AnimatedProperty { LocalPosition = 0, LocalScale = 1, LocalEulerAngles = 2 };

/// One key of a track: a value at a time (seconds from the clip's start).
struct AnimatorKey {
    float time = 0.f;
    glm::vec3 value{0.f};
    static void Describe(RecordBuilder<AnimatorKey>& r);
};

/// The keys of one transform value; between keys the value is interpolated.
struct AnimatorTrack {
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::vector<AnimatorKey> keys;
    bool smooth = true;  ///< ease in and out between keys (false: straight lines)

    /// The value at a time: the first key's before it, the last key's after it.
    glm::vec3 Sample(float time) const;
    /// The time of the last key (0 without keys).
    float Duration() const;
    static void Describe(RecordBuilder<AnimatorTrack>& r);
};

/// A clip started by its trigger.
struct AnimatorClip {
    std::string trigger;
    std::vector<AnimatorTrack> tracks;
    float speed = 1.f;  ///< playback rate (0 or less holds the clip at its start)

    /// The length in seconds at speed 1: the latest key of all tracks.
    float Duration() const;
    static void Describe(RecordBuilder<AnimatorClip>& r);
};

/// Plays one clip at a time on its object's transform. A trigger restarts its clip from the rest
/// pose; the clip's last keys stay applied when it ends. Advances in the frame, by scaled time
/// unless told otherwise.
class Animator final : public Component {
public:
    std::vector<AnimatorClip> clips;
    bool unscaledTime = false;

    /// Plays the clip of the trigger from its start; false when no clip has that trigger.
    bool SetTrigger(std::string trigger);
    /// Stops the clip that plays and puts the rest pose back.
    void Stop();
    /// True while a clip plays.
    bool IsPlaying() const { return playing_ >= 0; }
    /// The trigger of the clip that plays ("" when none).
    std::string_view PlayingTrigger() const;
    /// Seconds the current clip has played.
    float PlayingTime() const { return time_; }
    /// Moves the current clip on by seconds and applies it (Update does this each frame).
    void Advance(float seconds);
    /// The clip of a trigger, or nullptr.
    const AnimatorClip* FindClip(std::string_view trigger) const;

    /// Moves the clip on by the frame time.
    void Update() override;
    /// Stops the clip and puts the rest pose back.
    void OnDisable() override;

private:
    void Apply();
    void CaptureRest();

    int playing_ = -1;
    float time_ = 0.f;
    glm::vec3 restPosition_{0.f};
    glm::vec3 restScale_{1.f};
    glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace rf

RF_ENUM_NAMES(rf::AnimatedProperty, {"LocalPosition", 0}, {"LocalScale", 1},
              {"LocalEulerAngles", 2});
