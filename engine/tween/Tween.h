#pragma once
// Tweens over getter/setter targets: delays, legs and loops, speed, update phases and callbacks.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace rf {

/// When a tween advances: in the frame, after the frame, in each physics step, or only by hand.
enum class TweenPhase : int32_t { Frame = 0, AfterFrame = 1, PhysicsStep = 2, Manual = 3 };

/// How the legs of a looping tween follow each other.
enum class LoopMode : int32_t {
    Restart = 0,  ///< every leg runs from the start value to the end value
    Yoyo = 1,     ///< odd legs play the forward leg backwards
};

/// Loop count of a tween that never ends (and so never completes).
inline constexpr int kEndlessLoops = -1;

/// Reads and writes the animated value; a tween calls Capture once, when it starts running.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value from the target.
    virtual void Capture() = 0;
    /// Writes the value at the eased fraction f of the forward leg (0 start, 1 end).
    virtual void Apply(float f) = 0;
    /// False once the target is gone; the tween then ends without completing.
    virtual bool TargetAlive() const { return true; }
};

/// Getter and setter of one animated value of type T, with an optional liveness test.
template <class T>
struct TweenAccess {
    std::function<T()> get;             ///< reads the value
    std::function<void(const T&)> set;  ///< writes the value
    std::function<bool()> alive;        ///< empty: always alive
};

class TweenManager;
struct TweenRecord;

/// Handle to one tween; reads as inactive once the tween completed or was killed, or once its
/// manager is gone. The setters may be called until the tween starts running (ease and speed at
/// any time).
class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween waits, runs or loops.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    /// Sets the easing curve of every leg.
    TweenHandle& WithEase(Ease ease);
    /// Sets the seconds to wait before the start value is captured and the first leg runs.
    TweenHandle& WithDelay(float seconds);
    /// Sets the number of legs (kEndlessLoops for no end) and how they follow each other.
    TweenHandle& WithLoops(int legs, LoopMode mode = LoopMode::Restart);
    /// Sets the phase whose updates advance the tween.
    TweenHandle& InPhase(TweenPhase phase);
    /// Sets the speed factor; it divides every duration (the delay included). 0 holds the tween.
    TweenHandle& WithSpeed(float factor);
    /// Makes the tween advance by unscaled time instead of scaled time.
    TweenHandle& WithUnscaledTime(bool unscaled = true);
    /// Replaces the completion callbacks with this one.
    TweenHandle& WhenDone(std::function<void()> callback);
    /// Adds a completion callback after those already set.
    TweenHandle& AlsoWhenDone(std::function<void()> callback);
    /// Stops the tween where it stands, without completing it.
    void Kill();

    /// The target key the tween was made with.
    const void* Target() const;
    /// Seconds run in the current leg (0 while delayed).
    float LegTime() const;
    /// Index of the current leg, from 0.
    int Leg() const;

private:
    friend class TweenManager;
    TweenHandle(std::weak_ptr<TweenManager*> manager, uint32_t slot, uint32_t generation)
        : manager_(std::move(manager)), slot_(slot), generation_(generation) {}
    TweenRecord* Get() const;
    TweenManager* Manager() const;

    std::weak_ptr<TweenManager*> manager_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// Runs every tween; the engine calls Update once per phase with that phase's time steps.
/// Callbacks may start and kill tweens while an update runs; tweens started during an update
/// advance from the next one.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Starts a tween of a value towards end over the duration (seconds); key groups the tweens
    /// of one target for KillTarget.
    TweenHandle To(const void* key, TweenAccess<float> access, float end, float duration);
    /// As To for a 2-vector.
    TweenHandle To(const void* key, TweenAccess<glm::vec2> access, glm::vec2 end, float duration);
    /// As To for a 3-vector.
    TweenHandle To(const void* key, TweenAccess<glm::vec3> access, glm::vec3 end, float duration);
    /// As To for a 4-vector (colours).
    TweenHandle To(const void* key, TweenAccess<glm::vec4> access, glm::vec4 end, float duration);
    /// Turns an orientation towards end the shortest way (never more than half a turn).
    TweenHandle To(const void* key, TweenAccess<glm::quat> access, glm::quat end, float duration);
    /// Punches a 3-vector: out to start + punch, back through start - elasticity x punch,
    /// vibrato swings in all, and exactly back to the start. Linear unless an ease is set.
    TweenHandle Punch(const void* key, TweenAccess<glm::vec3> access, glm::vec3 punch,
                      float duration, int vibrato, float elasticity);
    /// Starts a tween with a driver of one's own.
    TweenHandle Start(const void* key, std::unique_ptr<TweenDriver> driver, float duration);

    /// Advances the tweens of one phase by the scaled or unscaled step (seconds).
    void Update(TweenPhase phase, float scaledDelta, float unscaledDelta);
    /// Advances the tweens of one phase by the same step, scaled or not.
    void Update(TweenPhase phase, float delta) { Update(phase, delta, delta); }

    /// Kills every tween of a target without completing it; returns how many were killed.
    int KillTarget(const void* key);
    /// Kills every tween.
    void KillAll();
    /// Number of tweens waiting or running.
    int ActiveCount() const;
    /// Number of tweens of one target waiting or running.
    int ActiveCount(const void* key) const;

private:
    friend class TweenHandle;
    struct Slot;

    TweenRecord* Lookup(uint32_t slot, uint32_t generation) const;
    TweenHandle Add(const void* key, std::unique_ptr<TweenDriver> driver, float duration);
    void Advance(TweenRecord& r, float delta);
    void Complete(TweenRecord& r);
    void Compact();

    std::shared_ptr<TweenManager*> self_;  // handles hold it weakly to notice the manager's end
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_;  // live slots in start order
    uint64_t tick_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace rf
