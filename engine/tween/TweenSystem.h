#pragma once
// The engine's tween service, and shortcuts that tween transforms and any colour or value.

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace rf {

/// Drives the tweens: physics-step tweens in each physics step, frame tweens after the
/// components' Update, after-frame tweens after their LateUpdate. Manual tweens wait for
/// Manager().Update(TweenPhase::Manual, ...).
class TweenSystem final : public EngineSystem {
public:
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnShutdown() override;

    /// The tweens of this engine.
    TweenManager& Manager() { return manager_; }

private:
    TweenManager manager_;
};

/// Tweens of the running engine. Transform tweens are keyed by the transform, so Kill(transform)
/// stops every one of them; they end quietly when their object is destroyed.
class Tweens {
public:
    /// The running engine's tweens (throws when no engine runs).
    static TweenManager& Manager();
    /// The running engine's tweens, or nullptr while none runs (as at teardown).
    static TweenManager* TryManager();

    /// Moves the world position to a point.
    static TweenHandle Move(Transform& t, const glm::vec3& position, float duration);
    /// Moves the local position to a point.
    static TweenHandle MoveLocal(Transform& t, const glm::vec3& position, float duration);
    /// Moves the local y alone (x and z stay free for others).
    static TweenHandle MoveLocalY(Transform& t, float y, float duration);
    /// Scales the local scale to a value.
    static TweenHandle Scale(Transform& t, const glm::vec3& scale, float duration);
    /// Turns the local rotation to Euler degrees the short way: (0,0,0) to (0,0,360) stays put.
    static TweenHandle RotateLocal(Transform& t, const glm::vec3& eulerDegrees, float duration);
    /// Punches the local scale: out to scale + punch, back through scale - elasticity x punch,
    /// vibrato swings in all, then exactly back.
    static TweenHandle PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                  float elasticity);

    /// Tweens a colour (RGBA 0..1) through a getter and setter: materials, lights, anything.
    static TweenHandle Color(const void* key, std::function<glm::vec4()> get,
                             std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                             float duration, std::function<bool()> alive = {});
    /// Tweens only the alpha of a colour through its getter and setter; red, green and blue are
    /// read anew at every step, so other tweens may move them meanwhile.
    static TweenHandle Fade(const void* key, std::function<glm::vec4()> get,
                            std::function<void(const glm::vec4&)> set, float alpha, float duration,
                            std::function<bool()> alive = {});
    /// Tweens any float through its getter and setter.
    static TweenHandle Value(const void* key, std::function<float()> get,
                             std::function<void(const float&)> set, float end, float duration,
                             std::function<bool()> alive = {});

    /// Kills every tween of a target without completing it; returns how many.
    static int Kill(const void* key);
    /// Kills every tween of a transform.
    static int Kill(Transform& t) { return Kill(static_cast<const void*>(&t)); }
};

}  // namespace rf
