/*
 * Implements the object tree: creating and finding objects, attaching components, sending named
 * operations, switching objects on and off, and moving them between parents and scenes. Each
 * placed object is owned by a unique_ptr, either in its parent's children or in its scene's roots,
 * and a move transfers that pointer. An object's effective active state is cached and recomputed
 * from the top down after a switch or a move, with the engine told of each change. Hooks can alter
 * the tree while it is being walked, so walks that run them work on copied lists of Refs.
 */
#include "engine/core/GameObject.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/routine/Routine.h"
#include "engine/core/scene/BoundEvent.h"
#include "engine/core/scene/Scene.h"

namespace rf {

namespace {

// Slots without a name here (3 and 6 to 31) stay empty strings until SetName fills them.
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

std::string Layers::Name(int layer) {
    if (layer < 0 || layer > 31) return "";
    return LayerNames()[layer];
}

int Layers::Index(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot, which is 3 at start.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (LayerNames()[i] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer <= 31) LayerNames()[layer] = std::move(name);
}

// The transform is put in directly, without AttachComponent, so no hook runs for it and it takes
// index 0 of the component list.
GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->class_ = &ClassOf<Transform>();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Children go before this object's own components, and components are popped from the back, so the
// transform, added first, is the last one freed.
GameObject::~GameObject() {
    children_.clear();
    while (!components_.empty()) {
        components_.pop_back();
        ++componentsVersion_;
    }
}

GameObject& GameObject::Create(std::string name) {
    Scene& scene = SceneManager::ActiveScene();
    auto obj = std::unique_ptr<GameObject>(new GameObject());
    obj->name_ = std::move(name);
    obj->scene_ = &scene;
    // The reference stays valid after the move below, since only the owning pointer changes hands.
    // The object joins the scene's roots before it is activated, so code run by the activation
    // finds it in place.
    GameObject& ref = *obj;
    scene.MutableRoots().push_back(std::move(obj));
    ref.activeInHierarchy_ = ref.activeSelf_;
    if (ref.activeInHierarchy_) Engine::Get().OnObjectActivated(ref);
    return ref;
}

namespace {
// Depth-first search that tests an object before its children. An inactive object ends the search
// of its whole branch.
GameObject* FindIn(GameObject& o, std::string_view name, bool byTag) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (byTag ? o.CompareTag(name) : o.Name() == name) return &o;
    for (auto& c : o.Children())
        if (auto* f = FindIn(*c, name, byTag)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        // A path: the first piece names a root, the rest direct children.
        std::string_view rest = name;
        if (rest.front() == '/') rest.remove_prefix(1);
        auto cut = rest.find('/');
        std::string_view first = rest.substr(0, cut);
        for (Scene* s : SceneManager::LoadedScenes())
            for (auto& root : s->Roots()) {
                // Several roots may share a name, so a root whose path leads nowhere does not end
                // the search; the next one is tried.
                if (root->Name() != first || !root->ActiveInHierarchy()) continue;
                Transform* t = &root->GetTransform();
                std::string_view tail =
                    cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
                // Takes one piece per turn: for "A/B/C" the root is A and the tail "B/C"; the
                // first turn finds B and leaves "C", the second finds C and leaves an empty tail.
                // A missing piece makes t null and stops the loop.
                while (t && !tail.empty()) {
                    auto next = tail.find('/');
                    t = t->Find(tail.substr(0, next));
                    tail =
                        next == std::string_view::npos ? std::string_view() : tail.substr(next + 1);
                }
                if (t && t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
            }
        return nullptr;
    }
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots())
            if (auto* f = FindIn(*root, name, false)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots())
            if (auto* f = FindIn(*root, tag, true)) return f;
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {0} is outside 0..31 on '{1}'", layer, name_);
        return;
    }
    layer_ = layer;
}

Scene* GameObject::GetScene() const {
    return scene_;
}

namespace {
void RefreshActive(GameObject& o);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Templates and objects outside a scene only record the flag; no hook runs for them.
    if (isTemplate_ || !scene_) return;
    RefreshActive(*this);
}

namespace {
// Reads the parent's cached state instead of climbing to the root, so a parent must be refreshed
// before its children.
bool ComputeActive(const GameObject& o) {
    if (!o.ActiveSelf() || !o.GetScene() || o.IsTemplate()) return false;
    return o.Parent() ? o.Parent()->ActiveInHierarchy() : true;
}
}  // namespace

void ActiveWalker::Refresh(GameObject& o) {
    bool now = ComputeActive(o);
    if (now != o.activeInHierarchy_) {
        // The cached state is stored before the engine is told, so hooks already see the new
        // value.
        o.activeInHierarchy_ = now;
        if (Engine* e = Engine::TryGet()) {
            if (now)
                e->OnObjectActivated(o);
            else
                e->OnObjectDeactivated(o);
        }
    }
    if (o.children_.empty()) return;
    // Hooks may reparent a child (to the top level, say): walk the children as they were, and
    // only those still below this object, so no sibling is skipped or visited twice.
    std::vector<Ref<GameObject>> children;
    children.reserve(o.children_.size());
    for (auto& c : o.children_) children.emplace_back(c.get());
    for (auto& c : children)
        if (GameObject* child = c.Get(); child && child->parent_ == &o) Refresh(*child);
}

namespace {
void RefreshActive(GameObject& o) {
    ActiveWalker::Refresh(o);
}
}  // namespace

// Awake and the enable step run here only when the object is active and no template. The component
// is in the list before Awake, so Awake can look it up on the object.
void GameObject::AttachComponent(std::unique_ptr<Component> c, const ComponentClass& cls) {
    c->gameObject_ = this;
    c->class_ = &cls;
    Component& ref = *c;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    if (activeInHierarchy_ && !isTemplate_) {
        Engine& e = Engine::Get();
        ref.awakened_ = true;
        Engine::CallHook(ref, &Component::Awake, "Awake");
        // Awake may have disabled the component, switched the object off or already caused the
        // enable call, so all three are checked again.
        if (ref.enabled_ && !ref.enableCalled_ && activeInHierarchy_) e.OnComponentEnabled(ref);
    }
}

// A component of a derived class satisfies the need too. A missing one gets its own requirements
// first, so they are attached before it.
void GameObject::AddRequiredFor(const ComponentClass& cls) {
    cls.ForEachRequired([this](const ComponentClass& need) {
        // This return leaves only the lambda; the remaining required classes are still looked at.
        for (const auto& c : components_)
            if (need.isInstance(*c)) return;
        AddRequiredFor(need);
        AttachComponent(need.create(), need);
    });
}

void GameObject::AddMissingRequired() {
    // Index, not iterators: the list grows while it is walked, and what is added is checked too.
    for (std::size_t i = 0; i < components_.size(); ++i) AddRequiredFor(components_[i]->Class());
}

Component* GameObject::AddComponent(std::string_view className) {
    const ComponentClass* cls = ComponentRegistry::Find(className);
    if (!cls || !cls->create) return nullptr;
    // Requirements go in first, so that the new component's Awake can already find them.
    AddRequiredFor(*cls);
    auto c = cls->create();
    Component* raw = c.get();
    AttachComponent(std::move(c), *cls);
    return raw;
}

// Returns how many components were called. With three components, one lacking the operation and
// one taking another kind of argument, the result is 1 and one error is logged. An inactive object
// receives nothing.
int GameObject::SendMessage(std::string_view operation, const Value& argument) {
    if (!activeInHierarchy_) return 0;
    // An operation may destroy or add components, so the calls go through Refs taken beforehand;
    // destroyed ones are skipped and added ones wait for the next message.
    std::vector<Ref<Component>> targets;
    targets.reserve(components_.size());
    for (auto& c : components_) targets.emplace_back(c.get());
    int count = 0;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c) continue;
        const MethodInfo* m = c->Class().FindMethod(operation);
        if (!m) continue;
        if (!m->Accepts(argument)) {
            Log::Error("Operation {0} of {1} on '{2}' takes {3}, not {4}", m->name, c->Class().name,
                       name_, ValueKindName(m->argument), ValueKindName(KindOf(argument)));
            continue;
        }
        // Counted before the call, so an operation that throws still counts as delivered.
        ++count;
        RunGuarded("named operation", [&] { m->call(*c, argument); });
    }
    return count;
}

// An argument stored in the binding wins over the one passed by the event. A target that is gone
// makes this do nothing.
void InvokeBinding(const EventBinding& binding, const Value& dynamicArgument) {
    if (GameObject* target = binding.target.Get())
        target->SendMessage(binding.method,
                            binding.hasArgument ? binding.argument : dynamicArgument);
}

// Ownership moves between a scene's roots and a parent's children.
struct TreeOps {
    // Hands the owning pointer to the caller, who must store it in a new list or the object is
    // freed. The parent and scene links still point to the old place afterwards.
    static std::unique_ptr<GameObject> Detach(GameObject& o) {
        auto& list = o.parent_ ? o.parent_->children_ : o.scene_->MutableRoots();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == &o) {
                auto owned = std::move(*it);
                list.erase(it);
                return owned;
            }
        return nullptr;
    }
    static void SetScene(GameObject& o, Scene* s) {
        o.scene_ = s;
        for (auto& c : o.children_) SetScene(*c, s);
    }
};

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("'{0}' cannot become a child of its own descendant", self.Name());
        return;
    }
    if (Parent() == parent) return;
    // The world pose has to be read while the old parent is still linked, because it is derived
    // from that chain.
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();

    std::unique_ptr<GameObject> owned;
    if (self.parent_ || self.scene_) owned = TreeOps::Detach(self);
    if (!owned) {
        Log::Error("'{0}' cannot be reparented: it has no owner", self.Name());
        return;
    }
    if (parent) {
        GameObject& p = parent->GetGameObject();
        self.parent_ = &p;
        // The whole branch takes the new scene, since every object keeps its own scene pointer.
        TreeOps::SetScene(self, p.scene_);
        self.isTemplate_ = p.isTemplate_;
        p.children_.push_back(std::move(owned));
    } else {
        self.parent_ = nullptr;
        Scene* s = self.scene_ ? self.scene_ : &SceneManager::ActiveScene();
        TreeOps::SetScene(self, s);
        s->MutableRoots().push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.f);
        // Guards the division: a zero axis of the parent counts as 1. A world scale of 6 under a
        // parent scaled by 2 gives a local scale of 3.
        for (int i = 0; i < 3; ++i) ps[i] = ps[i] == 0.f ? 1.f : ps[i];
        SetLocalScale(scale / ps);
    }
    MarkDirty();
    // Done after the new links are set, because the active state depends on the new parent. Moving
    // between two active parents changes nothing and runs no hook.
    if (!self.isTemplate_) RefreshActive(self);
}

void Destroy(GameObject* object, float delay) {
    if (!object || object->IsTemplate()) return;
    Engine::Get().QueueDestroy(*object, delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    // Each object holds a direct pointer to its transform, which therefore lives as long as the
    // object does.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A transform cannot be destroyed on its own ('{0}')", component->Name());
        return;
    }
    Engine::Get().QueueDestroy(*component, delay);
}

// Acts on the root of the tree, not just the object given, so parents and siblings are kept as
// well. The active state does not depend on which scene holds the root, so no refresh follows.
void DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    Scene& persistent = SceneManager::PersistentScene();
    if (root.GetScene() == &persistent || root.IsTemplate() || !root.GetScene()) return;
    auto owned = TreeOps::Detach(root);
    TreeOps::SetScene(root, &persistent);
    persistent.MutableRoots().push_back(std::move(owned));
}

std::string CloneName(const std::string& sourceName) {
    return sourceName + "(Clone)";
}

}  // namespace rf
