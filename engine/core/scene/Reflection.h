#pragma once
// Component classes by name, their serialized fields and their named operations.
//
// A component class registers itself once, in its .cpp file:
//
//     RF_COMPONENT(Rotator) {
//         t.Field("rotation", &Rotator::rotation);
//         t.Field("speed", &Rotator::speed);
//         t.Method("Spin", &Rotator::Spin);
//     }
//
// That one list serves scene loading, copies made by Instantiate, and messages by name.

#include <cxxabi.h>

#include <concepts>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace rf {

class GameObject;

/// A JSON object (a map from text keys to values) carried as the argument of a named operation.
struct JsonObject {
    Json value = Json::object();  ///< always an object
};

/// A constant argument of a named operation or event binding.
using Value = std::variant<std::monostate, bool, int, float, std::string, JsonObject>;

/// The kind of a Value, and the kind of argument a named operation declares.
enum class ValueKind { None, Bool, Int, Float, Text, Object };

/// The kind a Value holds.
ValueKind KindOf(const Value& v);
/// The kind's name for messages ("no argument", "a bool", ..., "a JSON object").
const char* ValueKindName(ValueKind kind);

/// Reads a Value from JSON (null, bool, integer, number, string or object; an array reads as
/// no argument).
Value ValueFromJson(const Json& j);

/// An error in a scene or template file; the text names the file and the key.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// State of one file being read: where we are (for error texts) and what resolves at the end.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    /// Throws a SceneError naming the file, the current key and the message.
    [[noreturn]] void Fail(const std::string& message) const;
    /// The current key path ("objects[2].components[0].speed").
    std::string KeyPath() const;
    /// Enters a key while reading a nested value.
    void Push(std::string key) { keys_.push_back(std::move(key)); }
    void Pop() { keys_.pop_back(); }
    /// Runs a resolution step after the whole file has been read (with the key path of now).
    void Defer(std::function<void()> fn);
    /// Checks a component's class rules once every resolution step has run; a rule it breaks
    /// is an error naming the file and the component's key path of now.
    void DeferCheck(const Component& component);
    /// Runs the deferred steps, then the checks.
    void RunDeferred();
    /// Registers an object id of the file.
    void AddId(const std::string& id, GameObject* object);
    /// The object of a file id, or nullptr.
    GameObject* FindId(std::string_view id) const;
    /// The file being read.
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::vector<std::string> keys_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::function<void()>> checks_;
    std::unordered_map<std::string, GameObject*> ids_;
};

/// Names what a field points at when a loaded tree is written out to be compared (SceneDump.h).
class FieldDumpContext {
public:
    virtual ~FieldDumpContext() = default;
    /// An object (nullptr for none).
    virtual Json ObjectName(const GameObject* object) const = 0;
    /// A component (nullptr for none).
    virtual Json ComponentName(const Component* component) const = 0;
    /// A shared asset (nullptr for none).
    virtual Json AssetName(const void* asset) const = 0;
};

/// Maps originals to copies while a tree is copied.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    /// The copy of an original inside the copied tree, or the original itself.
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = map.find(original);
        return it == map.end() ? original : static_cast<T*>(it->second);
    }
};

/// Reading and copying of one field kind. Specialise for new kinds (a module may add its own).
template <class T, class Enable = void>
struct FieldTraits;

/// One serialized field: a name, how to read it from a file, how to copy it to a new object.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, LoadContext& ctx)> read;
    std::function<void(void* dst, const void* src, CloneContext& ctx)> copy;
    /// The field's value as JSON that read takes back; empty for a kind without a writer
    /// (references, events, records).
    std::function<Json(const void* owner)> write;
    /// The field's value as JSON for comparing loaded trees: every kind has one (references
    /// and assets are named by the context).
    std::function<Json(const void* owner, const FieldDumpContext& ctx)> dump;
};

/// One operation callable by name.
struct MethodInfo {
    std::string name;
    std::function<void(Component& target, const Value& argument)> call;
    /// The kind of argument the operation takes (None: it takes none).
    ValueKind argument = ValueKind::None;

    /// True when an argument may reach the operation: a JSON object goes only to an operation
    /// that takes one, and such an operation takes nothing else. Other kinds convert as before
    /// (an int to a bool, a float to an int, anything to no argument).
    bool Accepts(const Value& v) const;
};

/// Everything the engine knows about one component class.
struct ComponentClass {
    std::string name;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    unsigned tickMask = 0;
    /// The contact hooks the class overrides (ContactHook bits).
    unsigned contactMask = 0;
    const ComponentClass* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Classes an object must also carry; adding this class adds those it lacks first.
    std::vector<const ComponentClass*> required;
    /// True when a component is of this class or derives from it.
    bool (*isInstance)(const Component&) = nullptr;
    /// Why a component of this class, as its file set it up, could not do its job ("" when it
    /// can): a rule over several fields, checked when a file is read (see ClassBuilder::Check).
    std::function<std::string(const Component&)> check;
    bool registered = false;

    /// A field of this class or a base, or nullptr.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Calls fn for every field, base classes first.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
    /// Calls fn for every operation of that name in this class and its bases (most derived wins).
    const MethodInfo* FindMethod(std::string_view methodName) const;
    /// Calls fn for every required class of this class and its bases.
    void ForEachRequired(const std::function<void(const ComponentClass&)>& fn) const;
    /// The first rule of this class or a base that the component breaks, or "".
    std::string Check(const Component& component) const;
    /// True when this class or a base has a rule to check.
    bool HasCheck() const;
};

/// The registry of component classes by name.
class ComponentRegistry {
public:
    /// The class of a registered name, or nullptr.
    static const ComponentClass* Find(std::string_view name);
    /// Adds a class under its name. A name another class has taken is kept by the first and
    /// recorded as a clash, which stops the engine at start (see Clashes).
    static void Add(ComponentClass& cls);
    /// The names taken by more than one class, with the classes, as one message ("" when none).
    static std::string Clashes();
    /// Takes a class (and any clash it made) out again, for tests that register their own.
    static void Remove(const ComponentClass& cls);
    /// Every registered class.
    static std::vector<const ComponentClass*> All();
};

/// Readable class name of a type (namespaces removed).
std::string ShortTypeName(const std::type_info& type);

template <class T>
constexpr unsigned TickMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        m |= TickFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= TickUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        m |= TickLateUpdate;
    return m;
}

template <class T>
constexpr unsigned ContactMaskOf() {
    using Contact = void (Component::*)(const Collision&);
    using Trigger = void (Component::*)(Collider&);
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), Contact>) m |= HookCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), Contact>) m |= HookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), Contact>) m |= HookCollisionExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>) m |= HookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>) m |= HookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) m |= HookTriggerExit;
    return m;
}

/// The class descriptor of a C++ component type (made on first use, named when registered).
template <class T>
ComponentClass& ClassOf() {
    static ComponentClass cls = [] {
        ComponentClass c;
        c.name = ShortTypeName(typeid(T));
        c.type = &typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            c.create = [] { return std::unique_ptr<Component>(new T()); };
        c.tickMask = TickMaskOf<T>();
        c.contactMask = ContactMaskOf<T>();
        c.isInstance = [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; };
        return c;
    }();
    return cls;
}

namespace detail {
template <class V>
void ReadField(V& out, const Json& j, LoadContext& ctx) {
    FieldTraits<V>::Read(j, out, ctx);
}
template <class V>
void CopyField(V& dst, const V& src, CloneContext& ctx) {
    if constexpr (requires { FieldTraits<V>::Copy(dst, src, ctx); })
        FieldTraits<V>::Copy(dst, src, ctx);
    else
        dst = src;
}
template <class V>
concept WritableField = requires(const V& v) {
    { FieldTraits<V>::Write(v) } -> std::same_as<Json>;
};
template <class V>
Json DumpField(const V& v, const FieldDumpContext& ctx) {
    if constexpr (requires { FieldTraits<V>::Dump(v, ctx); })
        return FieldTraits<V>::Dump(v, ctx);
    else if constexpr (WritableField<V>)
        return FieldTraits<V>::Write(v);
    else
        static_assert(sizeof(V) == 0, "a field kind needs a Write or a Dump");
}
template <class Owner>
Owner* OwnerCast(void* p) {
    if constexpr (std::is_base_of_v<Component, Owner>)
        return static_cast<Owner*>(static_cast<Component*>(p));
    else
        return static_cast<Owner*>(p);
}
template <class Owner>
const Owner* OwnerCast(const void* p) {
    if constexpr (std::is_base_of_v<Component, Owner>)
        return static_cast<const Owner*>(static_cast<const Component*>(p));
    else
        return static_cast<const Owner*>(p);
}
template <class Owner, class V>
FieldInfo MakeField(std::string name, V Owner::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* owner, const Json& j, LoadContext& ctx) {
        ReadField(OwnerCast<Owner>(owner)->*member, j, ctx);
    };
    f.copy = [member](void* dst, const void* src, CloneContext& ctx) {
        CopyField(OwnerCast<Owner>(dst)->*member, OwnerCast<Owner>(src)->*member, ctx);
    };
    if constexpr (WritableField<V>)
        f.write = [member](const void* owner) {
            return FieldTraits<V>::Write(OwnerCast<Owner>(owner)->*member);
        };
    f.dump = [member](const void* owner, const FieldDumpContext& ctx) {
        return DumpField(OwnerCast<Owner>(owner)->*member, ctx);
    };
    return f;
}

[[noreturn]] void FailOutOfRange(const LoadContext& ctx, double value, double lo, double hi);
template <class Owner, class V>
FieldInfo MakeRangedField(std::string name, V Owner::*member, V lo, V hi) {
    static_assert(std::is_arithmetic_v<V>, "a range needs a number field");
    FieldInfo f = MakeField<Owner, V>(std::move(name), member);
    f.read = [member, lo, hi](void* owner, const Json& j, LoadContext& ctx) {
        V v{};
        ReadField(v, j, ctx);
        if (!(v >= lo && v <= hi)) FailOutOfRange(ctx, double(v), double(lo), double(hi));
        OwnerCast<Owner>(owner)->*member = v;
    };
    return f;
}

template <class A>
std::decay_t<A> ValueAs(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return D(*i);
        if (auto* f = std::get_if<float>(&v)) return D(int(*f));
        if (auto* b = std::get_if<bool>(&v)) return D(*b ? 1 : 0);
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&v)) return D(*f);
        if (auto* i = std::get_if<int>(&v)) return D(*i);
        return D{};
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return std::string();
    } else if constexpr (std::is_same_v<D, Json>) {
        if (auto* o = std::get_if<JsonObject>(&v)) return o->value;
        return Json::object();
    } else if constexpr (std::is_same_v<D, JsonObject>) {
        if (auto* o = std::get_if<JsonObject>(&v)) return *o;
        return JsonObject{};
    } else {
        static_assert(sizeof(D) == 0, "unsupported operation argument type");
    }
}

template <class A>
constexpr ValueKind DeclaredKind() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ValueKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ValueKind::Text;
    else
        return ValueKind::Object;
}
}  // namespace detail

/// Describes a component class: its base, fields and operations.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ComponentClass& cls) : cls_(cls) {}

    /// A serialized field under its file name.
    template <class Owner, class V>
    ClassBuilder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "field of another class");
        cls_.fields.push_back(detail::MakeField<Owner, V>(std::move(name), member));
        return *this;
    }
    /// A number field whose file value must lie in [lo, hi] (a count or size that sets how much
    /// is made): a value outside is an error naming the file and key.
    template <class Owner, class V>
    ClassBuilder& Field(std::string name, V Owner::*member, std::type_identity_t<V> lo,
                        std::type_identity_t<V> hi) {
        static_assert(std::is_base_of_v<Owner, T>, "field of another class");
        cls_.fields.push_back(detail::MakeRangedField<Owner, V>(std::move(name), member, lo, hi));
        return *this;
    }
    /// Inherit the fields and operations of a registered base class.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        cls_.base = &ClassOf<B>();
        return *this;
    }
    /// A rule over the whole component (several fields, or its object's other components),
    /// checked once the file that makes it is read and its references are resolved: fn answers
    /// why the component could not do its job, and a scene or template that breaks the rule
    /// does not load. fn takes a const T&.
    template <class F>
    ClassBuilder& Check(F fn) {
        cls_.check = [fn](const Component& c) -> std::string {
            return fn(static_cast<const T&>(c));
        };
        return *this;
    }
    /// A component the object must also carry: adding this class (by code, from a file or as a
    /// copy) adds an R first when the object has none.
    template <class R>
    ClassBuilder& Requires() {
        static_assert(std::is_default_constructible_v<R> && !std::is_abstract_v<R>,
                      "a required component must be one that can be made");
        cls_.required.push_back(&ClassOf<R>());
        return *this;
    }
    /// An operation callable by name: no argument, or one bool, int, float, string or JSON object
    /// (rf::Json or rf::JsonObject) argument.
    template <class Owner, class R, class... A>
    ClassBuilder& Method(std::string name, R (Owner::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "named operations take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (sizeof...(A) == 1) m.argument = detail::DeclaredKind<A...>();
        m.call = [fn](Component& c, const Value& v) {
            auto& self = static_cast<Owner&>(static_cast<T&>(c));
            if constexpr (sizeof...(A) == 0) {
                (void)v;
                (self.*fn)();
            } else {
                (self.*fn)(detail::ValueAs<A...>(v));
            }
        };
        cls_.methods.push_back(std::move(m));
        return *this;
    }

private:
    ComponentClass& cls_;
};

/// Registers a component class under a name with its description.
template <class T>
bool RegisterComponent(const char* name, void (*describe)(ClassBuilder<T>&)) {
    ComponentClass& cls = ClassOf<T>();
    cls.name = name;
    cls.registered = true;
    ClassBuilder<T> builder(cls);
    describe(builder);
    ComponentRegistry::Add(cls);
    return true;
}

/// Describes a nested record type (a struct with serialized fields).
template <class R>
class RecordBuilder {
public:
    template <class Owner, class V>
    RecordBuilder& Field(std::string name, V Owner::*member) {
        fields.push_back(detail::MakeField<Owner, V>(std::move(name), member));
        return *this;
    }
    /// A number field whose file value must lie in [lo, hi] (see ClassBuilder).
    template <class Owner, class V>
    RecordBuilder& Field(std::string name, V Owner::*member, std::type_identity_t<V> lo,
                         std::type_identity_t<V> hi) {
        fields.push_back(detail::MakeRangedField<Owner, V>(std::move(name), member, lo, hi));
        return *this;
    }
    std::vector<FieldInfo> fields;
};

/// The fields of a record type that has `static void Describe(RecordBuilder<R>&)`.
template <class R>
const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        RecordBuilder<R> b;
        R::Describe(b);
        return b.fields;
    }();
    return fields;
}

/// Names of an enum's values for scene files; specialise to allow names besides numbers.
template <class E>
struct EnumNames {
    static const std::vector<std::pair<std::string, int>>* Get() { return nullptr; }
};

/// Declares names for an enum (use at namespace scope of rf or with full qualification).
#define RF_ENUM_NAMES(E, ...)                                                         \
    template <>                                                                       \
    struct rf::EnumNames<E> {                                                         \
        static const std::vector<std::pair<std::string, int>>* Get() {                \
            static const std::vector<std::pair<std::string, int>> names{__VA_ARGS__}; \
            return &names;                                                            \
        }                                                                             \
    }

/// Registers a component class; follow with the body that describes it (the builder is `t`).
#define RF_COMPONENT(T)                                   \
    static void RfDescribe_##T(::rf::ClassBuilder<T>& t); \
    [[maybe_unused]] static const bool rfRegistered_##T = \
        ::rf::RegisterComponent<T>(#T, &RfDescribe_##T);  \
    static void RfDescribe_##T([[maybe_unused]] ::rf::ClassBuilder<T>& t)

}  // namespace rf

// Field kinds live in engine/core/scene/FieldTraits.h, included by files that register components.
