/*
 * Writes object trees as text in two passes. A Namer first walks the given roots and the loaded
 * templates and gives each object a path; DumpObject then prints the trees and asks the Namer
 * whenever a field refers to an object, component or asset. Naming everything first lets a field
 * refer to an object that is printed later.
 */
#include "engine/core/scene/SceneDump.h"

#include <map>

#include "engine/core/scene/Assets.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/core/scene/Reflection.h"
#include "engine/core/scene/Scene.h"

namespace rf {

namespace {

class Namer : public FieldDumpContext {
public:
    explicit Namer(const std::vector<const GameObject*>& roots) {
        Name(roots, "");
        // Only templates already loaded get names. They come after the given roots, whose names
        // therefore take precedence.
        for (auto& [path, asset] : Assets::Loaded<Template>()) {
            const std::vector<const GameObject*> root{&asset->Root()};
            Name(root, path + ":");
        }
    }

    Json ObjectName(const GameObject* object) const override {
        if (!object) return nullptr;
        auto it = names_.find(object);
        return it == names_.end() ? Json("(outside the tree)") : Json(it->second);
    }

    Json ComponentName(const Component* component) const override {
        if (!component) return nullptr;
        const GameObject& owner = component->GetGameObject();
        // Counts the owner's components of the same class and notes how many came before this one.
        // The second of three gets "#1"; a lone one gets no number.
        int same = 0, index = 0;
        for (auto& c : owner.Components()) {
            if (c.get() == component) index = same;
            if (c->ClassName() == component->ClassName()) ++same;
        }
        std::string name = ObjectName(&owner).get<std::string>() + " " + component->ClassName();
        if (same > 1) name += "#" + std::to_string(index);
        return name;
    }

    Json AssetName(const void* asset) const override {
        if (!asset) return nullptr;
        std::string path = Assets::PathOf(asset);
        return path.empty() ? Json("(made in code)") : Json(path);
    }

private:
    // Paths of every object under the roots; the first name wins when trees overlap.
    void Name(const std::vector<const GameObject*>& siblings, const std::string& prefix) {
        std::map<std::string, int> seen;
        for (const GameObject* o : siblings) {
            std::string name = prefix + o->Name();
            // The counter is read before it goes up, so siblings A, A, A become "A", "A#1", "A#2".
            // Children inherit the numbered name as their prefix.
            if (int n = seen[o->Name()]++; n > 0) name += "#" + std::to_string(n);
            names_.emplace(o, name);
            std::vector<const GameObject*> children;
            for (auto& c : o->Children()) children.push_back(c.get());
            Name(children, name + "/");
        }
    }

    std::map<const GameObject*, std::string> names_;
};

void DumpObject(const GameObject& o, const Namer& namer, int depth, std::string& out) {
    const std::string pad(std::size_t(depth) * 2, ' ');
    const Transform& t = o.GetTransform();
    // Dumping through Json quotes and escapes the text, so a name with a line break stays on one
    // line.
    out += pad + "object " + Json(o.Name()).dump() + " tag " + Json(o.Tag()).dump() + " layer " +
           std::to_string(o.Layer()) + " active " + (o.ActiveSelf() ? "true" : "false") + "\n";
    out +=
        pad + "  position " +
        detail::DumpFloats({t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z}).dump();
    const glm::quat q = t.LocalRotation();
    // Written in x, y, z, w order, although the constructor of glm::quat usually takes w first.
    out += " rotation " + detail::DumpFloats({q.x, q.y, q.z, q.w}).dump();
    out += " scale " +
           detail::DumpFloats({t.LocalScale().x, t.LocalScale().y, t.LocalScale().z}).dump() + "\n";
    for (auto& c : o.Components()) {
        out += pad + "  component " + c->ClassName() + " enabled " +
               (c->Enabled() ? "true" : "false") + "\n";
        c->Class().ForEachField([&](const FieldInfo& f) {
            out += pad + "    " + f.name + " " + f.dump(c.get(), namer).dump() + "\n";
        });
    }
    for (auto& child : o.Children()) DumpObject(*child, namer, depth + 1, out);
}

}  // namespace

std::string DumpTrees(const std::vector<const GameObject*>& roots) {
    const Namer namer(roots);
    std::string out;
    for (const GameObject* root : roots) DumpObject(*root, namer, 0, out);
    return out;
}

}  // namespace rf
