/*
 * Advances tweens at three points of the engine's loop and offers shortcuts that start them. The
 * engine's callbacks pass a phase and two deltas to the one TweenManager the system owns. A
 * shortcut packs a getter, a setter and an alive test into a TweenAccess and hands it to that
 * manager under a key. Starting a tween goes through Manager(), which throws without a tween
 * system, while Kill takes the quiet path through TryManager().
 */
#include "engine/tween/TweenSystem.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace rf {

RF_ENGINE_SYSTEM(TweenSystem);

// The fixed step goes in as both the scaled and the unscaled delta, so a tween advances by the
// same amount per physics step whichever of the two it follows.
void TweenSystem::OnFixedStep() {
    manager_.Update(TweenPhase::PhysicsStep, Time::FixedDelta(), Time::FixedDelta());
}

void TweenSystem::OnUpdate() {
    manager_.Update(TweenPhase::Frame, Time::Delta(), Time::UnscaledDelta());
}

void TweenSystem::OnLateUpdate() {
    manager_.Update(TweenPhase::AfterFrame, Time::Delta(), Time::UnscaledDelta());
}

void TweenSystem::OnShutdown() {
    manager_.KillAll();
}

namespace {

// Wraps a transform's getter and setter so that a tween may outlive its object. Each closure holds
// its own Ref copy: once the object is gone the getter gives a value-initialized T, the setter
// does nothing and the alive test turns false. Callers must name T, since it cannot be deduced
// from a lambda, and their lambdas must capture nothing to convert to plain function pointers.
template <class T>
TweenAccess<T> TransformAccess(Transform& t, T (*get)(Transform&),
                               void (*set)(Transform&, const T&)) {
    Ref<Transform> ref(t);
    return {[ref, get]() { return ref ? get(*ref.Get()) : T{}; },
            [ref, set](const T& v) {
                if (Transform* p = ref.Get()) set(*p, v);
            },
            [ref] { return static_cast<bool>(ref); }};
}

}  // namespace

TweenManager& Tweens::Manager() {
    auto* system = Engine::Get().GetSystem<TweenSystem>();
    if (!system) throw std::logic_error("the engine has no tween system");
    return system->Manager();
}

TweenManager* Tweens::TryManager() {
    Engine* engine = Engine::TryGet();
    auto* system = engine ? engine->GetSystem<TweenSystem>() : nullptr;
    return system ? &system->Manager() : nullptr;
}

TweenHandle Tweens::Move(Transform& t, const glm::vec3& position, float duration) {
    return Manager().To(&t,
                        TransformAccess<glm::vec3>(
                            t, [](Transform& x) { return x.Position(); },
                            [](Transform& x, const glm::vec3& v) { x.SetPosition(v); }),
                        position, duration);
}

TweenHandle Tweens::MoveLocal(Transform& t, const glm::vec3& position, float duration) {
    return Manager().To(&t,
                        TransformAccess<glm::vec3>(
                            t, [](Transform& x) { return x.LocalPosition(); },
                            [](Transform& x, const glm::vec3& v) { x.SetLocalPosition(v); }),
                        position, duration);
}

TweenHandle Tweens::MoveLocalY(Transform& t, float y, float duration) {
    return Manager().To(&t,
                        TransformAccess<float>(
                            t, [](Transform& x) { return x.LocalPosition().y; },
                            [](Transform& x, const float& v) {
                                // Reads the whole position at each step and replaces y alone: at
                                // (3, 0, 5) a step value of 2 writes (3, 2, 5). Keeping x and z
                                // from the start would undo what others do to them.
                                glm::vec3 p = x.LocalPosition();
                                p.y = v;
                                x.SetLocalPosition(p);
                            }),
                        y, duration);
}

TweenHandle Tweens::Scale(Transform& t, const glm::vec3& scale, float duration) {
    return Manager().To(&t,
                        TransformAccess<glm::vec3>(
                            t, [](Transform& x) { return x.LocalScale(); },
                            [](Transform& x, const glm::vec3& v) { x.SetLocalScale(v); }),
                        scale, duration);
}

// The angles become one quaternion before the tween starts, so only the final orientation
// survives: 270 degrees about an axis ends where -90 does.
TweenHandle Tweens::RotateLocal(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return Manager().To(&t,
                        TransformAccess<glm::quat>(
                            t, [](Transform& x) { return x.LocalRotation(); },
                            [](Transform& x, const glm::quat& q) { x.SetLocalRotation(q); }),
                        EulerToQuat(eulerDegrees), duration);
}

TweenHandle Tweens::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
    return Manager().Punch(&t,
                           TransformAccess<glm::vec3>(
                               t, [](Transform& x) { return x.LocalScale(); },
                               [](Transform& x, const glm::vec3& v) { x.SetLocalScale(v); }),
                           punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::Color(const void* key, std::function<glm::vec4()> get,
                          std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                          float duration, std::function<bool()> alive) {
    return Manager().To(key,
                        TweenAccess<glm::vec4>{std::move(get), std::move(set), std::move(alive)},
                        end, duration);
}

TweenHandle Tweens::Fade(const void* key, std::function<glm::vec4()> get,
                         std::function<void(const glm::vec4&)> set, float alpha, float duration,
                         std::function<bool()> alive) {
    TweenAccess<float> access;
    // The getter is copied, not moved, since the setter below needs it as well.
    access.get = [get] { return get().a; };
    access.set = [get, set](const float& a) {
        glm::vec4 c = get();
        c.a = a;
        set(c);
    };
    access.alive = std::move(alive);
    return Manager().To(key, std::move(access), alpha, duration);
}

TweenHandle Tweens::Value(const void* key, std::function<float()> get,
                          std::function<void(const float&)> set, float end, float duration,
                          std::function<bool()> alive) {
    return Manager().To(key, TweenAccess<float>{std::move(get), std::move(set), std::move(alive)},
                        end, duration);
}

// Asks TryManager so that a kill during teardown, from a destructor for instance, returns 0;
// Manager() would throw there.
int Tweens::Kill(const void* key) {
    TweenManager* tweens = TryManager();
    return tweens ? tweens->KillTarget(key) : 0;
}

}  // namespace rf
