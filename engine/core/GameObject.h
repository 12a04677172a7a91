#pragma once
// Game objects: a name, tag, layer, active flag, a transform and components, in a tree.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/Reflection.h"

namespace rf {

class Scene;

/// Fires enable and disable hooks after an active flag changed in a tree.
struct ActiveWalker {
    static void Refresh(GameObject& o);
};

/// Names of the 32 layers; index 0 is "Default".
class Layers {
public:
    /// The name of a layer index ("" when unnamed or out of 0..31).
    static std::string Name(int layer);
    /// The index of a layer name, or -1.
    static int Index(std::string_view name);
    /// Names a layer (index 0..31).
    static void SetName(int layer, std::string name);
};

/// An object of a scene (or of a template): owns its transform, components and children.
class GameObject final : public Object {
public:
    /// Makes an object at the root of the active scene.
    static GameObject& Create(std::string name = "GameObject");
    /// The first active object in the loaded scenes with the name, or nullptr.
    static GameObject* Find(std::string_view name);
    /// The first active object with the tag, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0..31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// True when it and every ancestor are active (and it is part of a running scene).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own active flag; enable and disable hooks follow.
    void SetActive(bool active);

    /// The object's transform.
    Transform& GetTransform() const { return *transform_; }
    /// The scene it belongs to (nullptr for template objects).
    Scene* GetScene() const;
    /// True once Destroy (without delay) was asked for it or an ancestor this frame.
    bool IsDestroyQueued() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->destroyQueued_) return true;
        return false;
    }
    /// True for objects of a template asset, which never run hooks.
    bool IsTemplate() const { return isTemplate_; }

    /// Adds a component of type T; Awake runs inside when the object is active. Components the
    /// class requires and the object lacks are added first.
    template <class T>
    T& AddComponent() {
        AddRequiredFor(ClassOf<T>());
        auto c = std::make_unique<T>();
        T& ref = *c;
        AttachComponent(std::move(c), ClassOf<T>());
        return ref;
    }
    /// Adds a component by registered class name; nullptr when the name is unknown.
    Component* AddComponent(std::string_view className);
    /// Adds, for a class about to be added, each component it requires that the object lacks
    /// (and what those require in turn).
    void AddRequiredFor(const ComponentClass& cls);
    /// Adds what the components already on the object require and it lacks (scene files and
    /// copies list components in any order, so the rule runs once the object is complete).
    void AddMissingRequired();

    /// First component of type T (class, base class or interface), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Every component of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or its descendants, pre-order, self first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, pre-order, self first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive, true);
        return out;
    }
    /// First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_ || o->isTemplate_)
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// All components, in the order added (the transform first).
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// Changes whenever a component is added or removed (never 0), so that what is read from
    /// the components can be kept until then.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }

    /// Runs every registered operation of that name on all components, at once. No receiver is
    /// no error; an argument the operation does not take (MethodInfo::Accepts) is logged as an
    /// error and that operation is skipped. Returns the number of operations run.
    int SendMessage(std::string_view operation, const Value& argument = {});

    /// Parent object (nullptr at the root).
    GameObject* Parent() const { return parent_; }
    /// Direct children in order.
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    friend class Component;
    friend struct ActiveWalker;
    friend struct TreeOps;
    GameObject();
    void AttachComponent(std::unique_ptr<Component> c, const ComponentClass& cls);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool isRoot) const {
        if (!includeInactive && !isRoot && !activeSelf_) return;
        if (!includeInactive && isRoot && !activeInHierarchy_ && !isTemplate_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive, false);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsVersion_ = 1;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

/// Destroys an object (with its children) at the end of this frame, or after delay seconds.
void Destroy(GameObject* object, float delay = 0.f);
/// Destroys a component at the end of this frame, or after delay seconds.
void Destroy(Component* component, float delay = 0.f);
/// Moves a root object (or the root of its tree) to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

/// How an instantiated copy is named when the caller does not rename it: "<source>(Clone)".
std::string CloneName(const std::string& sourceName);

/// Copies an object (a template or a live one) with its children and serialized field values.
/// References inside the copied tree point to the copies. An inactive source gives an inactive
/// copy. The copy's creation hooks run inside when it is active.
GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr,
                        bool worldPositionStays = false);
/// Copies at a world position and rotation, at the root or under a parent.
GameObject& Instantiate(const GameObject& source, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

/// Every live component of type T in the loaded scenes (active-only unless includeInactive).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
/// The first live component of type T in the loaded scenes, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace rf

#include "engine/core/scene/Scene.h"

namespace rf {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots()) {
            auto part = root->template GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
    return out;
}
}  // namespace rf
