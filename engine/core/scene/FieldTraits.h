/*
 * Each specialisation reads its type from JSON and writes it back through Write, which needs just
 * the value, or Dump, which also gets a context for naming objects and assets. Kinds that can hold
 * references add a Copy that passes the pointers through the clone context. Arrays, records and
 * event bindings recurse into their parts and keep the context's key path in step with Push and
 * Pop, so that errors name the exact spot. References by id are filled in after the file has been
 * read, through the address of the destination, so a destination must not move between Read and
 * that moment.
 */
#pragma once
// Field kinds of scene files: how each is read and copied. Include this where components register.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/BoundEvent.h"
#include "engine/core/scene/Reflection.h"

namespace rf {

namespace detail {
float ReadFloat(const Json& j, LoadContext& ctx);
int ReadInt(const Json& j, LoadContext& ctx);
// The names text has one letter per component, in the order of the result, and is used when the
// JSON is an object. Callers index the result directly, so names must have at least as many
// letters as they use.
std::vector<float> ReadFloats(const Json& j, LoadContext& ctx, std::size_t minCount,
                              std::size_t maxCount, const char* names);
GameObject* ResolveObjectRef(const Json& j, LoadContext& ctx);
/// "[i]" for error key paths.
std::string IndexKey(std::size_t i);
// Calls assign before returning for null and template references, but later for ids. Whatever
// assign captures must therefore stay alive and in place until the queued work has run.
void DeferObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> assign);
/// Floats as a JSON array, each as its shortest decimal form.
Json DumpFloats(std::initializer_list<float> values);
/// An operation argument as JSON (null for none).
Json ValueToJson(const Value& v);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static void Read(const Json& j, bool& out, LoadContext& ctx) {
        // There is no conversion from numbers: 0 and 1 are refused.
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        out = j.get<bool>();
    }
    static Json Write(bool v) { return v; }
};

template <>
struct FieldTraits<int> {
    static void Read(const Json& j, int& out, LoadContext& ctx) { out = detail::ReadInt(j, ctx); }
    static Json Write(int v) { return v; }
};

template <>
struct FieldTraits<long long> {
    static void Read(const Json& j, long long& out, LoadContext& ctx) {
        // The conversion's own error is turned into a context failure, so it is reported like the
        // errors of the other field kinds.
        try {
            out = json::AsInt64(j, ctx.KeyPath());
        } catch (const JsonError& e) {
            ctx.Fail("expected a whole number");
        }
    }
    static Json Write(long long v) { return v; }
};

template <>
struct FieldTraits<float> {
    static void Read(const Json& j, float& out, LoadContext& ctx) {
        out = detail::ReadFloat(j, ctx);
    }
    // FloatNumber avoids the extra digits that widening to double would bring into the file.
    static Json Write(float v) { return json::FloatNumber(v); }
};

template <>
struct FieldTraits<double> {
    static void Read(const Json& j, double& out, LoadContext& ctx) {
        // Unlike float fields, the value is stored without a range check, as nothing is narrowed.
        if (!j.is_number()) ctx.Fail("expected a number");
        out = j.get<double>();
    }
    static Json Write(double v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    /// A text, or an array of lines joined with line feeds (a matrix written row by row).
    static void Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (j.is_array()) {
            out.clear();
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_string()) {
                    // The index is pushed just before failing so that the error names the bad
                    // line. No Pop follows because Fail does not return.
                    ctx.Push(detail::IndexKey(i));
                    ctx.Fail("expected a line of text");
                }
                // The line feed goes between lines, not after the last: ["ab", "cd"] becomes
                // "ab\ncd", and an empty array gives an empty text.
                if (i > 0) out += '\n';
                out += j[i].get<std::string>();
            }
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a string or an array of lines");
        out = j.get<std::string>();
    }
    // A text read from an array of lines is written back as one string with line feeds in it.
    static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<glm::vec2> {
    static void Read(const Json& j, glm::vec2& out, LoadContext& ctx) {
        auto v = detail::ReadFloats(j, ctx, 2, 2, "xy");
        out = {v[0], v[1]};
    }
    static Json Dump(const glm::vec2& v, const FieldDumpContext&) {
        return detail::DumpFloats({v.x, v.y});
    }
};

template <>
struct FieldTraits<glm::vec3> {
    static void Read(const Json& j, glm::vec3& out, LoadContext& ctx) {
        auto v = detail::ReadFloats(j, ctx, 3, 3, "xyz");
        out = {v[0], v[1], v[2]};
    }
    static Json Dump(const glm::vec3& v, const FieldDumpContext&) {
        return detail::DumpFloats({v.x, v.y, v.z});
    }
};

template <>
struct FieldTraits<glm::vec4> {
    static void Read(const Json& j, glm::vec4& out, LoadContext& ctx) {
        auto v = detail::ReadFloats(j, ctx, 4, 4, "xyzw");
        out = {v[0], v[1], v[2], v[3]};
    }
    static Json Dump(const glm::vec4& v, const FieldDumpContext&) {
        return detail::DumpFloats({v.x, v.y, v.z, v.w});
    }
};

/// Rotations: three Euler degrees [x, y, z], or a quaternion {"x","y","z","w"} / [x, y, z, w].
template <>
struct FieldTraits<glm::quat> {
    static void Read(const Json& j, glm::quat& out, LoadContext& ctx);
    // Four numbers are written because Read takes an array of three as Euler degrees.
    static Json Dump(const glm::quat& q, const FieldDumpContext&) {
        return detail::DumpFloats({q.x, q.y, q.z, q.w});
    }
};

/// Enums: a number, or a name when the enum declares names with RF_ENUM_NAMES.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_string()) {
            // For an enum without declared names the lookup is skipped, so a string then ends in
            // the failure below.
            if (auto* names = EnumNames<E>::Get())
                for (auto& [name, value] : *names)
                    if (name == j.get<std::string>()) {
                        out = E(value);
                        return;
                    }
            ctx.Fail("unknown name '" + j.get<std::string>() + "'");
        }
        // A number is cast as it is and not compared with the declared names.
        out = E(detail::ReadInt(j, ctx));
    }
    // Written as a number even when the enum has names; Read accepts both forms.
    static Json Write(E v) { return static_cast<long long>(v); }
};

/// Arrays of any field kind.
template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array");
        // Clearing first gives fresh elements. Otherwise a record that omits a field would keep
        // the value of the element that was there before.
        out.clear();
        // The array gets its final size before any element is read, since queued references hold
        // the addresses of elements and later growth would move them.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.Push(detail::IndexKey(i));
            // std::vector<bool> hands out proxies, which cannot bind to the bool& that Read needs,
            // so the value goes through a local.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldTraits<bool>::Read(j[i], b, ctx);
                out[i] = b;
            } else {
                FieldTraits<T>::Read(j[i], out[i], ctx);
            }
            ctx.Pop();
        }
    }
    static Json Write(const std::vector<T>& v) requires detail::WritableField<T> {
        Json a = Json::array();
        for (const T& item : v) a.push_back(FieldTraits<T>::Write(item));
        return a;
    }
    static Json Dump(const std::vector<T>& v, const FieldDumpContext& ctx) {
        Json a = Json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                a.push_back(bool(v[i]));
            else
                a.push_back(detail::DumpField(v[i], ctx));
        }
        return a;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, CloneContext& ctx) {
        // Bools hold no references and can be assigned whole. Other elements are copied one by one
        // so that references nested in them go through the clone context.
        if constexpr (std::is_same_v<T, bool>) {
            dst = src;
        } else {
            dst.resize(src.size());
            for (std::size_t i = 0; i < src.size(); ++i) detail::CopyField(dst[i], src[i], ctx);
        }
    }
};

/// Nested records: any type with `static void Describe(RecordBuilder<R>&)`.
template <class R>
struct FieldTraits<R, std::void_t<decltype(R::Describe(std::declval<RecordBuilder<R>&>()))>> {
    static void Read(const Json& j, R& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        const auto& fields = RecordFields<R>();
        // The loop follows the JSON's keys, not the record's fields, so a field missing from the
        // file keeps the value it already has.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = nullptr;
            for (auto& fi : fields)
                if (fi.name == it.key()) f = &fi;
            // The key is pushed before the check so that an unknown field is named in the error.
            ctx.Push(it.key());
            if (!f) ctx.Fail("unknown field");
            f->read(&out, it.value(), ctx);
            ctx.Pop();
        }
    }
    static void Copy(R& dst, const R& src, CloneContext& ctx) {
        for (auto& f : RecordFields<R>()) f.copy(&dst, &src, ctx);
    }
    static Json Dump(const R& r, const FieldDumpContext& ctx) {
        Json o = Json::object();
        // Every field is written, including those that still have their default value.
        for (auto& f : RecordFields<R>()) o[f.name] = f.dump(&r, ctx);
        return o;
    }
};

/// A reference to an object: the id of an object of the same file, {"template": "path"} for a
/// template's root, or null.
template <>
struct FieldTraits<Ref<GameObject>> {
    static void Read(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
        // The lambda keeps the address of the field, so the object holding it must stay where it
        // is until the queued lookups have run.
        detail::DeferObjectRef(j, ctx, [&out](GameObject* o) { out = Ref<GameObject>(o); });
    }
    static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, CloneContext& ctx) {
        dst = Ref<GameObject>(ctx.Map(src.Get()));
    }
    static Json Dump(const Ref<GameObject>& r, const FieldDumpContext& ctx) {
        return ctx.ObjectName(r.Get());
    }
};

/// A reference to a component: the object written as for object references, and its first
/// component of the field's type (the object's transform for Ref<Transform>).
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        // The key path is copied for the error below, which can be raised after Read has returned.
        std::string key = ctx.KeyPath();
        detail::DeferObjectRef(j, ctx, [&out, &ctx, key](GameObject* o) {
            if (!o) {
                out = Ref<T>();
                return;
            }
            // The component is looked up when the reference is settled, not when it is read. For
            // an id, the target's components must therefore exist by the time the queue runs.
            T* c = o->GetComponent<T>();
            if (!c)
                throw SceneError(ctx.File() + ": " + key + ": object '" + o->Name() + "' has no " +
                                 ShortTypeName(typeid(T)));
            out = Ref<T>(c);
        });
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) {
        dst = Ref<T>(ctx.Map(src.Get()));
    }
    static Json Dump(const Ref<T>& r, const FieldDumpContext& ctx) {
        return ctx.ComponentName(r.Get());
    }
};

/// An asset: its path under assets/ without extension, or null.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static void Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an asset path");
        out = Assets::Load<T>(j.get<std::string>());
        // Load reports a missing asset just by giving null; here that becomes a failure, so a
        // field meant to be empty has to be written as null.
        if (!out) ctx.Fail("no asset '" + j.get<std::string>() + "'");
    }
    static Json Dump(const std::shared_ptr<T>& a, const FieldDumpContext& ctx) {
        return ctx.AssetName(a.get());
    }
};

/// Event bindings: [{"target": id, "method": "OnClickPlay", "arg": value}, ...].
template <class... A>
struct FieldTraits<BoundEvent<A...>> {
    static void Read(const Json& j, BoundEvent<A...>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array of bindings");
        // Just the bindings from the file are replaced; listeners added by code stay as they are.
        out.bindings.clear();
        out.bindings.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.Push(detail::IndexKey(i));
            const Json& b = j[i];
            if (!b.is_object()) ctx.Fail("expected a binding object");
            auto method = b.find("method");
            if (method == b.end() || !method->is_string())
                ctx.Fail("binding needs a 'method' name");
            out.bindings[i].method = method->get<std::string>();
            if (auto arg = b.find("arg"); arg != b.end()) {
                out.bindings[i].argument = ValueFromJson(*arg);
                // Set even when the argument is written as null, which keeps an explicit null
                // apart from a missing "arg". Dump uses the flag to decide whether to write the
                // key.
                out.bindings[i].hasArgument = true;
            }
            auto target = b.find("target");
            if (target == b.end()) ctx.Fail("binding needs a 'target'");
            ctx.Push("target");
            // The pointer stays valid for a queued target because the array already has its final
            // size.
            auto* slot = &out.bindings[i];
            detail::DeferObjectRef(*target, ctx,
                                   [slot](GameObject* o) { slot->target = Ref<GameObject>(o); });
            // Two levels were pushed, "target" and the index, so two are removed.
            ctx.Pop();
            ctx.Pop();
        }
    }
    static Json Dump(const BoundEvent<A...>& e, const FieldDumpContext& ctx) {
        Json a = Json::array();
        for (const EventBinding& b : e.bindings) {
            Json o = {{"target", ctx.ObjectName(b.target.Get())}, {"method", b.method}};
            if (b.hasArgument) o["arg"] = detail::ValueToJson(b.argument);
            a.push_back(std::move(o));
        }
        return a;
    }
    static void Copy(BoundEvent<A...>& dst, const BoundEvent<A...>& src, CloneContext& ctx) {
        dst.bindings = src.bindings;
        // The assignment above copied the source's targets, so each is then replaced by what the
        // clone context maps it to. The listeners of the destination are not touched.
        for (auto& b : dst.bindings) b.target = Ref<GameObject>(ctx.Map(b.target.Get()));
    }
};

}  // namespace rf
