#pragma once
// Components: behaviour attached to a game object, called through life-cycle hooks.

#include <string>

#include "engine/core/Object.h"

namespace rf {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentClass;
class Routine;
class RoutineHandle;
class RoutineScheduler;

/// Phases in which a component ticks; detected from the hooks a class overrides.
enum TickPhase : unsigned {
    TickFixedUpdate = 1u << 0,
    TickUpdate = 1u << 1,
    TickLateUpdate = 1u << 2,
};

/// Contact hooks a class overrides, detected like the tick phases: contacts are delivered only
/// to components that listen for them. Trigger hooks follow the collision ones, each in the order
/// enter, stay, exit.
enum ContactHook : unsigned {
    HookCollisionEnter = 1u << 0,
    HookCollisionStay = 1u << 1,
    HookCollisionExit = 1u << 2,
    HookTriggerEnter = 1u << 3,
    HookTriggerStay = 1u << 4,
    HookTriggerExit = 1u << 5,
};

/// Base of every component. Override the hooks you need in the public section of the class:
/// a class that overrides no per-frame hook costs nothing per frame.
///
/// Hook order for one component: Awake (on creation, or on first activation of an inactive
/// object), OnEnable, Start (before its first FixedUpdate or Update), then per frame FixedUpdate
/// (0..n), Update, LateUpdate; contact and trigger hooks after each physics step; OnDisable when
/// disabled or deactivated; OnDestroy at the end of the frame in which it was destroyed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The object this component is attached to.
    GameObject& GetGameObject() const { return *gameObject_; }
    /// The transform of that object.
    Transform& GetTransform() const;
    /// The object's name.
    const std::string& Name() const;

    /// The enabled flag of this component.
    bool Enabled() const { return enabled_; }
    /// Enables or disables; OnEnable and OnDisable follow when the object is active.
    void SetEnabled(bool enabled);
    /// True when enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// True once Destroy (without delay) was asked for it or its object this frame.
    bool IsDestroyQueued() const;

    /// The class descriptor (name, fields, named operations).
    const ComponentClass& Class() const { return *class_; }
    /// The registered class name.
    const std::string& ClassName() const;

    /// Starts a routine owned by this component; its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine started by this component (no-op when finished).
    void StopRoutine(const RoutineHandle& handle);
    /// Stops every routine of this component.
    void StopAllRoutines();

    /// First component of type T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;

    // Life-cycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    friend class RoutineScheduler;
    GameObject* gameObject_ = nullptr;
    const ComponentClass* class_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool destroyPending_ = false;
    bool destroyQueued_ = false;
    int routineCount_ = 0;
    int tickSlot_[3] = {-1, -1, -1};
};

}  // namespace rf
