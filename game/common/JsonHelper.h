#pragma once
// Records to and from JSON texts. A record lists its members once:
//
//     struct Reply {
//         int code = 0;
//         std::string message;
//         std::optional<std::string> note;         // null when empty
//         std::shared_ptr<Reply> next;              // null when empty; loops are left out
//         static void DescribeJson(ringfall::JsonFields<Reply>& f) {
//             f.Field("code", &Reply::code).Field("message", &Reply::message);
//             f.Field("note", &Reply::note).Field("next", &Reply::next);
//         }
//     };
//
// Member kinds: bool, integers, floats, enums (as numbers), std::string, rf::Json (any tree),
// std::optional, std::vector, std::map with text keys, std::shared_ptr and nested records.
// Deserialize gives no record for the JSON literal null. Floats are written as their shortest
// text. A component is written (not read) as its registered fields.
// Reading skips members the record does not list and keeps the defaults of listed members the
// text lacks (or gives as null). Values are checked: a wrong kind or an integer out of range is an
// error naming the member, never a silent conversion.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/core/scene/Reflection.h"

namespace ringfall {

namespace jsonio {

/// JSON trees that keep their members in the order written (records write in declared order).
using OrderedJson = nlohmann::ordered_json;

/// What a write in progress knows: the null setting and the objects being written.
struct WriteContext {
    bool omitNulls = false;
    std::vector<const void*> writing;
    bool IsWriting(const void* p) const {
        for (const void* w : writing)
            if (w == p) return true;
        return false;
    }
};

template <class T, class Enable = void>
struct Codec;

}  // namespace jsonio

/// The member list of a record type R, filled by R::DescribeJson.
template <class R>
class JsonFields {
public:
    struct Member {
        std::string name;
        std::function<void(const rf::Json&, R&, const std::string& path)> read;
        /// None: the member is left out (a reference loop).
        std::function<std::optional<jsonio::OrderedJson>(const R&, jsonio::WriteContext&)> write;
    };

    /// A member under its JSON key.
    template <class V>
    JsonFields& Field(std::string name, V R::*member) {
        Member m;
        m.name = std::move(name);
        m.read = [member](const rf::Json& j, R& r, const std::string& path) {
            jsonio::Codec<V>::Read(j, r.*member, path);
        };
        m.write = [member](const R& r, jsonio::WriteContext& ctx) {
            return jsonio::Codec<V>::Write(r.*member, ctx);
        };
        members.push_back(std::move(m));
        return *this;
    }

    std::vector<Member> members;
};

namespace jsonio {

template <class R>
concept JsonRecord = requires(JsonFields<R>& f) {
    R::DescribeJson(f);
};

template <class R>
const std::vector<typename JsonFields<R>::Member>& MembersOf() {
    static const auto members = [] {
        JsonFields<R> f;
        R::DescribeJson(f);
        return f.members;
    }();
    return members;
}

[[noreturn]] void Fail(const std::string& path, std::string_view expected, const rf::Json& found);

template <>
struct Codec<bool> {
    static void Read(const rf::Json& j, bool& out, const std::string& path) {
        if (!j.is_boolean()) Fail(path, "true or false", j);
        out = j.get<bool>();
    }
    static std::optional<OrderedJson> Write(bool v, WriteContext&) { return OrderedJson(v); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const rf::Json& j, T& out, const std::string& path) {
        if (!j.is_number()) Fail(path, "a whole number", j);
        long long v = rf::json::AsInt64(j, path);
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<unsigned long long>(v) > std::numeric_limits<T>::max())
                Fail(path, "a whole number in range", j);
        } else {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                Fail(path, "a whole number in range", j);
        }
        out = static_cast<T>(v);
    }
    static std::optional<OrderedJson> Write(T v, WriteContext&) { return OrderedJson(v); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const rf::Json& j, T& out, const std::string& path) {
        if (!j.is_number()) Fail(path, "a number", j);
        out = static_cast<T>(j.get<double>());
    }
    static std::optional<OrderedJson> Write(T v, WriteContext&) {
        // A float as its own shortest text (0.1f as 0.1), not as the digits of its double.
        if constexpr (std::is_same_v<T, float>) return OrderedJson(rf::json::FloatNumber(v));
        return OrderedJson(v);
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Read(const rf::Json& j, E& out, const std::string& path) {
        U v{};
        Codec<U>::Read(j, v, path);
        out = static_cast<E>(v);
    }
    static std::optional<OrderedJson> Write(E v, WriteContext& ctx) {
        return Codec<U>::Write(static_cast<U>(v), ctx);
    }
};

template <>
struct Codec<std::string> {
    static void Read(const rf::Json& j, std::string& out, const std::string& path) {
        if (!j.is_string()) Fail(path, "a string", j);
        out = j.get<std::string>();
    }
    static std::optional<OrderedJson> Write(const std::string& v, WriteContext&) {
        return OrderedJson(v);
    }
};

template <>
struct Codec<rf::Json> {
    static void Read(const rf::Json& j, rf::Json& out, const std::string&) { out = j; }
    static std::optional<OrderedJson> Write(const rf::Json& v, WriteContext&) {
        return OrderedJson::parse(v.dump());
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const rf::Json& j, std::optional<T>& out, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        T v{};
        Codec<T>::Read(j, v, path);
        out = std::move(v);
    }
    static std::optional<OrderedJson> Write(const std::optional<T>& v, WriteContext& ctx) {
        if (!v) return OrderedJson(nullptr);
        return Codec<T>::Write(*v, ctx);
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(const rf::Json& j, std::shared_ptr<T>& out, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        auto v = std::make_shared<T>();
        Codec<T>::Read(j, *v, path);
        out = std::move(v);
    }
    static std::optional<OrderedJson> Write(const std::shared_ptr<T>& v, WriteContext& ctx) {
        if (!v) return OrderedJson(nullptr);
        if (ctx.IsWriting(v.get())) return std::nullopt;
        return Codec<T>::Write(*v, ctx);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const rf::Json& j, std::vector<T>& out, const std::string& path) {
        if (!j.is_array()) Fail(path, "an array", j);
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T v{};
            Codec<T>::Read(j[i], v, path + "[" + std::to_string(i) + "]");
            out.push_back(std::move(v));
        }
    }
    static std::optional<OrderedJson> Write(const std::vector<T>& v, WriteContext& ctx) {
        OrderedJson a = OrderedJson::array();
        for (const auto& item : v) {
            // A looping element has no member to leave out; it is written as null.
            auto w = Codec<T>::Write(item, ctx);
            a.push_back(w ? std::move(*w) : OrderedJson(nullptr));
        }
        return a;
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static void Read(const rf::Json& j, std::map<std::string, T>& out, const std::string& path) {
        if (!j.is_object()) Fail(path, "an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            T v{};
            Codec<T>::Read(it.value(), v, path + "." + it.key());
            out.emplace(it.key(), std::move(v));
        }
    }
    static std::optional<OrderedJson> Write(const std::map<std::string, T>& v, WriteContext& ctx) {
        OrderedJson o = OrderedJson::object();
        for (const auto& [key, item] : v) {
            auto w = Codec<T>::Write(item, ctx);
            if (!w || (ctx.omitNulls && w->is_null())) continue;
            o[key] = std::move(*w);
        }
        return o;
    }
};

template <JsonRecord R>
struct Codec<R> {
    static void Read(const rf::Json& j, R& out, const std::string& path) {
        if (!j.is_object()) Fail(path, "an object", j);
        for (const auto& m : MembersOf<R>()) {
            auto it = j.find(m.name);
            if (it == j.end() || it->is_null()) continue;
            m.read(*it, out, path + "." + m.name);
        }
    }
    static std::optional<OrderedJson> Write(const R& r, WriteContext& ctx) {
        ctx.writing.push_back(&r);
        OrderedJson o = OrderedJson::object();
        for (const auto& m : MembersOf<R>()) {
            auto w = m.write(r, ctx);
            if (!w || (ctx.omitNulls && w->is_null())) continue;
            o[m.name] = std::move(*w);
        }
        ctx.writing.pop_back();
        return o;
    }
};

/// A component: an object of its registered fields that have a writer (base classes first);
/// references and events are left out. Only written: a component is read by its class's
/// fields (FindField), as the scene files are.
template <class C>
struct Codec<C, std::enable_if_t<std::is_base_of_v<rf::Component, C>>> {
    static std::optional<OrderedJson> Write(const C& c, WriteContext&) {
        OrderedJson o = OrderedJson::object();
        const void* owner = static_cast<const rf::Component*>(&c);
        c.Class().ForEachField([&](const rf::FieldInfo& f) {
            if (f.write) o[f.name] = OrderedJson::parse(f.write(owner).dump());
        });
        return o;
    }
};

}  // namespace jsonio

/// The game's one way between JSON texts and records.
class JsonHelper {
public:
    /// A new record of type T read from a JSON text, or none for the JSON literal null; throws
    /// rf::JsonError on malformed text or a value that does not fit (the message names the
    /// member).
    template <class T>
    static std::optional<T> Deserialize(std::string_view text) {
        rf::Json j = rf::json::Parse(text);
        if (j.is_null()) return std::nullopt;
        T out{};
        jsonio::Codec<T>::Read(j, out, "$");
        return out;
    }

    /// A JSON object read from a text (members by name, values as a tree); throws rf::JsonError
    /// when the text is malformed or not an object.
    static rf::Json ParseObject(std::string_view text);

    /// The JSON text of a record, without indentation. compact leaves out members whose value is
    /// null; otherwise they are written as null. A member that leads back to an object already
    /// being written is left out.
    template <class T>
    static std::string Serialize(const T& record, bool compact) {
        jsonio::WriteContext ctx;
        ctx.omitNulls = compact;
        auto j = jsonio::Codec<T>::Write(record, ctx);
        return j ? j->dump() : "null";
    }

    /// A new record read by the engine's scene-field reader (T::Describe with a RecordBuilder):
    /// stricter than Deserialize, an unknown member is an error. Throws rf::JsonError.
    template <class T>
    static T FromJson(std::string_view text) {
        rf::Json j = rf::json::Parse(text);
        T out{};
        rf::LoadContext ctx("JSON text");
        try {
            rf::FieldTraits<T>::Read(j, out, ctx);
            ctx.RunDeferred();
        } catch (const rf::SceneError& e) {
            throw rf::JsonError(e.what());
        }
        return out;
    }
};

}  // namespace ringfall
