/*
 * Converts JSON values into numbers, float lists, rotations and object pointers for the field
 * traits, and turns floats and operation arguments back into JSON. Bad input goes to ctx.Fail, and
 * the code relies on that call not returning: several functions end with it and have no return
 * value after it. Object ids can name objects that come later in the file, so their lookup is
 * queued on the context, while null and template references are settled at once.
 */
#include "engine/core/scene/FieldTraits.h"

#include <cmath>

namespace rf::detail {

std::string IndexKey(std::size_t i) {
    std::string key(1, '[');
    key += std::to_string(i);
    key += ']';
    return key;
}

Json DumpFloats(std::initializer_list<float> values) {
    Json a = Json::array();
    for (float v : values) a.push_back(json::FloatNumber(v));
    return a;
}

Json ValueToJson(const Value& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<X, JsonObject>)
                return x.value;
            else if constexpr (std::is_same_v<X, float>)
                return json::FloatNumber(x);
            else
                return x;
        },
        v);
}

float ReadFloat(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    double d = j.get<double>();
    // The limit lies just below the largest float, so the narrowing cast stays in range; 1e39 is
    // refused.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) ctx.Fail("number out of range");
    return float(d);
}

int ReadInt(const Json& j, LoadContext& ctx) {
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A number written with a decimal point passes if it is whole: 3.0 is accepted, 3.5 is
        // not.
        if (std::floor(d) != d) ctx.Fail("expected a whole number");
    }
    if (!j.is_number()) ctx.Fail("expected a whole number");
    try {
        return json::AsInt(j, ctx.KeyPath());
    } catch (const JsonError&) {
        ctx.Fail("number out of the 32-bit range");
    }
}

std::vector<float> ReadFloats(const Json& j, LoadContext& ctx, std::size_t minCount,
                              std::size_t maxCount, const char* names) {
    std::vector<float> out;
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount)
            ctx.Fail("expected " + std::to_string(minCount) + " numbers");
        for (auto& v : j) out.push_back(ReadFloat(v, ctx));
        return out;
    }
    if (j.is_object()) {
        std::string n(names);
        for (char c : n) {
            auto it = j.find(std::string(1, c));
            // Letters left out count as zero: {"y": 2} with names "xyz" gives 0, 2, 0. The object
            // form yields one float per letter of names, whatever the count limits are.
            out.push_back(it == j.end() ? 0.f : ReadFloat(*it, ctx));
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key().size() != 1 || n.find(it.key()[0]) == std::string::npos)
                ctx.Fail("unknown component '" + it.key() + "'");
        return out;
    }
    ctx.Fail("expected an array of numbers");
}

namespace {

// The object of an id, or of an id followed by the names of objects below it
// ("camTarget/CamLook": the child CamLook of the object with id camTarget); nullptr when none.
GameObject* FindIdPath(const LoadContext& ctx, const std::string& ref) {
    // For "camTarget/CamLook" the slash is at 9, so the id is "camTarget" and the loop looks for
    // "CamLook" among its direct children. Without a slash the whole text is the id. Among
    // children of equal name the first wins.
    const auto slash = ref.find('/');
    GameObject* o = ctx.FindId(ref.substr(0, slash));
    for (auto at = slash; o && at != std::string::npos;) {
        const auto next = ref.find('/', at + 1);
        const std::string name =
            ref.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        GameObject* child = nullptr;
        for (auto& c : o->Children())
            if (c->Name() == name) {
                child = c.get();
                break;
            }
        o = child;
        at = next;
    }
    return o;
}

}  // namespace

GameObject* ResolveObjectRef(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (j.is_string()) {
        GameObject* o = FindIdPath(ctx, j.get<std::string>());
        if (!o) ctx.Fail("no object with id '" + j.get<std::string>() + "'");
        return o;
    }
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        auto t = Assets::Load<Template>(j["template"].get<std::string>());
        if (!t) ctx.Fail("no template '" + j["template"].get<std::string>() + "'");
        return &t->Root();
    }
    ctx.Fail("expected an object id, {\"template\": path} or null");
}

void DeferObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> assign) {
    if (j.is_null()) {
        assign(nullptr);
        return;
    }
    if (!j.is_string() && !(j.is_object() && j.contains("template")))
        ctx.Fail("expected an object id, {\"template\": path} or null");
    // Templates resolve now (they are whole already); ids once the whole file has been read.
    if (j.is_object()) {
        assign(ResolveObjectRef(j, ctx));
        return;
    }
    std::string id = j.get<std::string>();
    // The key path is saved now because the context will have moved on to other keys when the
    // queued lookup runs. The context itself is captured by reference and must outlive the queue.
    std::string key = ctx.KeyPath();
    ctx.Defer([&ctx, id, key, assign = std::move(assign)] {
        GameObject* o = FindIdPath(ctx, id);
        if (!o) throw SceneError(ctx.File() + ": " + key + ": no object with id '" + id + "'");
        assign(o);
    });
}

}  // namespace rf::detail

namespace rf {

void FieldTraits<glm::quat>::Read(const Json& j, glm::quat& out, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        auto v = detail::ReadFloats(j, ctx, 3, 3, "xyz");
        out = EulerToQuat({v[0], v[1], v[2]});
        return;
    }
    auto v = detail::ReadFloats(j, ctx, 4, 4, "xyzw");
    // The constructor takes w first, while the file order is x, y, z, w. An object is read as a
    // quaternion too, so {"y": 90} is a half turn about y, not 90 degrees.
    glm::quat q(v[3], v[0], v[1], v[2]);
    if (glm::length(q) < 1e-6f) ctx.Fail("a rotation quaternion cannot be zero");
    out = glm::normalize(q);
}

}  // namespace rf
