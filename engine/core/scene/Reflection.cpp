/*
 * Keeps the process-wide table of component classes by name and does the non-template work behind
 * their descriptors, argument values and file loading. Registrations enter through Add, and a
 * class asking for a taken name waits in a side table until Remove frees it. Lookups on a
 * descriptor walk its chain of bases. During a load, LoadContext tracks the current key and
 * collects steps and checks that wait for RunDeferred.
 */
#include "engine/core/scene/Reflection.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace rf {

namespace {
// A function-local static is built on first call, so static initialisers in other source files can
// register in whatever order they run.
std::map<std::string, ComponentClass*, std::less<>>& Classes() {
    static std::map<std::string, ComponentClass*, std::less<>> classes;
    return classes;
}

const bool transformRegistered = [] {
    ComponentClass& t = ClassOf<Transform>();
    t.name = "Transform";
    t.registered = true;
    // Clears the factory ClassOf may have set, so this descriptor cannot make a Transform.
    t.create = nullptr;
    ComponentRegistry::Add(t);
    return true;
}();
}  // namespace

Value ValueFromJson(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Unsigned values are capped, so 3000000000 becomes the int 2147483647, while a signed
        // -3000000000 fails the range test below and becomes a float.
        long long v = j.is_number_unsigned() ? (long long)std::min<unsigned long long>(
                                                   j.get<unsigned long long>(), 2147483647ULL)
                                             : j.get<long long>();
        if (v >= -2147483648LL && v <= 2147483647LL) return int(v);
        return float(v);
    }
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object()) return JsonObject{j};
    return Value();
}

void detail::FailOutOfRange(const LoadContext& ctx, double value, double lo, double hi) {
    ctx.Fail(fmt::format("{} is out of range ({} to {})", value, lo, hi));
}

// The cases are the positions of the alternatives in Value, so reordering that variant means
// changing them here.
ValueKind KindOf(const Value& v) {
    switch (v.index()) {
        case 1:
            return ValueKind::Bool;
        case 2:
            return ValueKind::Int;
        case 3:
            return ValueKind::Float;
        case 4:
            return ValueKind::Text;
        case 5:
            return ValueKind::Object;
        default:
            return ValueKind::None;
    }
}

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "no argument";
        case ValueKind::Bool:
            return "a bool";
        case ValueKind::Int:
            return "an int";
        case ValueKind::Float:
            return "a float";
        case ValueKind::Text:
            return "a text";
        case ValueKind::Object:
            return "a JSON object";
    }
    return "no argument";
}

// Both sides must be objects, or neither. A text may reach an int operation, where ValueAs turns
// it into 0.
bool MethodInfo::Accepts(const Value& v) const {
    return (KindOf(v) == ValueKind::Object) == (argument == ValueKind::Object);
}

void LoadContext::Fail(const std::string& message) const {
    std::string key = KeyPath();
    throw SceneError(file_ + ": " + (key.empty() ? std::string("(top)") : key) + ": " + message);
}

std::string LoadContext::KeyPath() const {
    std::string out;
    for (auto& k : keys_) {
        // An index joins without a dot: "objects", "[2]", "speed" give objects[2].speed. A key
        // pushed after another must not be empty, since front() reads it.
        if (!out.empty() && k.front() != '[') out += '.';
        out += k;
    }
    return out;
}

void LoadContext::Defer(std::function<void()> fn) {
    deferred_.push_back(std::move(fn));
}

void LoadContext::DeferCheck(const Component& component) {
    if (!component.Class().HasCheck()) return;
    // The key path is copied now because keys_ changes as reading goes on. The context and
    // component are captured by address, so both must stay in place until RunDeferred.
    checks_.push_back([this, &component, key = KeyPath()] {
        if (std::string why = component.Class().Check(component); !why.empty())
            throw SceneError(file_ + ": " + key + ": " + why);
    });
}

void LoadContext::RunDeferred() {
    for (std::size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
    // Checks follow the steps so that they see resolved references. Moving them out leaves checks_
    // empty even if one throws.
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& check : checks) check();
}

void LoadContext::AddId(const std::string& id, GameObject* object) {
    ids_[id] = object;
}

GameObject* LoadContext::FindId(std::string_view id) const {
    auto it = ids_.find(std::string(id));
    return it == ids_.end() ? nullptr : it->second;
}

// Goes from the class towards its root, so a base's rule runs only when the derived ones pass.
std::string ComponentClass::Check(const Component& component) const {
    for (const ComponentClass* c = this; c; c = c->base)
        if (c->check)
            if (std::string why = c->check(component); !why.empty()) return why;
    return {};
}

bool ComponentClass::HasCheck() const {
    for (const ComponentClass* c = this; c; c = c->base)
        if (c->check) return true;
    return false;
}

// The most derived match wins. The pointer refers into a fields vector, so adding a field to that
// class can invalidate it.
const FieldInfo* ComponentClass::FindField(std::string_view fieldName) const {
    for (const ComponentClass* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

// Hides nothing, unlike FindField: a name used in both base and derived class is visited twice.
void ComponentClass::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (auto& f : fields) fn(f);
}

const MethodInfo* ComponentClass::FindMethod(std::string_view methodName) const {
    for (const ComponentClass* c = this; c; c = c->base)
        for (auto& m : c->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// Does not follow the required classes' own requirements, and a class listed at two levels is
// passed twice.
void ComponentClass::ForEachRequired(const std::function<void(const ComponentClass&)>& fn) const {
    for (const ComponentClass* c = this; c; c = c->base)
        for (const ComponentClass* r : c->required) fn(*r);
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) {
    auto& classes = Classes();
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

namespace {

// Classes that asked for a name another class had taken, by that name.
std::multimap<std::string, const ComponentClass*, std::less<>>& Clashing() {
    static std::multimap<std::string, const ComponentClass*, std::less<>> clashing;
    return clashing;
}

// Keeps namespaces, unlike ShortTypeName, so classes with the same short name can be told apart in
// a clash message.
std::string TypeNameOf(const ComponentClass& cls) {
    if (!cls.type) return cls.name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(cls.type->name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : cls.type->name();
    std::free(demangled);
    return out;
}

}  // namespace

// Stores the address under a copy of the name, so the class must outlive its entry and keep its
// name for Remove to find it. Adding the holder again changes nothing.
void ComponentRegistry::Add(ComponentClass& cls) {
    auto [it, added] = Classes().emplace(cls.name, &cls);
    if (!added && it->second != &cls) Clashing().emplace(cls.name, &cls);
}

std::string ComponentRegistry::Clashes() {
    std::string out;
    for (const auto& [name, cls] : Clashing()) {
        if (!out.empty()) out += "; ";
        // Relies on every clashing name having a holder, which Remove preserves; operator[] would
        // otherwise insert a null pointer. Three classes asking for one name give two entries.
        out += "component name '" + name + "' is taken by " + TypeNameOf(*Classes()[name]) +
               " and asked for again by " + TypeNameOf(*cls);
    }
    return out;
}

void ComponentRegistry::Remove(const ComponentClass& cls) {
    // Dropped first so that the class being removed cannot inherit its own name below.
    std::erase_if(Clashing(), [&cls](const auto& entry) { return entry.second == &cls; });
    auto it = Classes().find(cls.name);
    if (it == Classes().end() || it->second != &cls) return;
    Classes().erase(it);
    // A class that clashed with the one removed takes the name.
    if (auto clash = Clashing().find(cls.name); clash != Clashing().end()) {
        // The cast undoes the const gained when Add stored its non-const reference. Other waiting
        // classes stay recorded against the new holder.
        Classes()[cls.name] = const_cast<ComponentClass*>(clash->second);
        Clashing().erase(clash);
    }
}

// Sorted by name, as the map is; later Add and Remove calls do not change the returned vector.
std::vector<const ComponentClass*> ComponentRegistry::All() {
    std::vector<const ComponentClass*> out;
    for (auto& [name, cls] : Classes()) out.push_back(cls);
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangled text is malloc memory owned by the caller, and free accepts the null of a
    // failed call.
    std::free(demangled);
    auto cut = name.rfind("::");
    if (cut != std::string::npos) name = name.substr(cut + 2);
    return name;
}

}  // namespace rf
