/*
 * Turns scene and template JSON into GameObject trees, and copies existing trees. A scene document
 * is first merged with its scene template as plain JSON, then BuildObject makes each object,
 * cloning a template where one is named; checks put off meanwhile run once the file's objects
 * exist. Copying takes two passes, CloneTree for the structure and CopyFields for the values,
 * joined by the map in CloneContext. New trees belong to no scene until Attach, and Activate comes
 * last. Push and Pop on the LoadContext keep the place for error messages, and code after Fail
 * relies on it not returning.
 */
#include "engine/core/scene/SceneLoader.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/core/scene/Scene.h"

namespace rf {

namespace {

// Shared by BuildObject, which rejects any other key, and by the check on scene template changes.
// A new object key has to be added here before either accepts it.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys{"name",       "id",       "tag",      "layer",
                                            "active",     "position", "rotation", "scale",
                                            "components", "children", "template", "set"};
    return keys;
}

// Paths of the template files being read at this moment, one for each level of nesting;
// LoadTemplateFile uses it to notice a cycle.
std::set<std::string>& TemplatesLoading() {
    static std::set<std::string> loading;
    return loading;
}

// The constant exists so that its initialiser runs: the loader is registered during static
// initialisation, without a call from elsewhere.
const bool templateLoaderRegistered = [] {
    Assets::RegisterLoader<Template>(
        ".template.json", [](const std::string& file, const std::string& path) {
            try {
                return SceneLoader::LoadTemplateFile(file, path);
            } catch (const std::exception& e) {
                // A broken template ends the run, as a broken
                // scene does; only the first message is kept.
                if (Engine* engine = Engine::TryGet())
                    engine->Fail(Log::Format(SceneManager::kTemplateFailed, path, e.what()));
                // Passed on after it is reported, so the failed load does not go on as if it had a
                // template.
                throw;
            }
        });
    return true;
}();

// The keys of a change to a scene template's object: an object's, but for "template".
bool OverrideKey(const std::string& key) {
    return ObjectKeys().count(key) && key != "template";
}

// Applies one change to an object of a scene template (both JSON): "set" merges fields into
// the object's components (or into a template instance's own "set"), "children" are added
// after the object's own, the other keys ("components" too) replace the object's.
void ApplyOverride(Json& object, const Json& change, LoadContext& ctx) {
    if (!change.is_object()) ctx.Fail("expected an object of changes, or null to leave it out");
    for (auto it = change.begin(); it != change.end(); ++it) {
        ctx.Push(it.key());
        if (!OverrideKey(it.key())) ctx.Fail("unknown key");
        if (it.key() == "children") {
            if (!it->is_array()) ctx.Fail("expected an array");
            Json& kids = object["children"];
            // Indexing with a missing key inserts null, which is made an array before anything is
            // appended.
            if (kids.is_null()) kids = Json::array();
            for (auto& kid : *it) kids.push_back(kid);
        } else if (it.key() == "set") {
            if (!it->is_object()) ctx.Fail("expected an object keyed by component class");
            for (auto cls = it->begin(); cls != it->end(); ++cls) {
                ctx.Push(cls.key());
                if (!cls->is_object()) ctx.Fail("expected an object of fields");
                // The class is the key that finds the component, so a "type" among the fields
                // would turn it into another class.
                if (cls->contains("type")) ctx.Fail("a change cannot give the class a new type");
                Json* target = nullptr;
                // The components of a template instance are not in this JSON, so the change is
                // stored in the instance's own "set", which BuildObject applies after cloning the
                // template.
                if (object.contains("template")) {
                    target = &object["set"][cls.key()];
                    if (target->is_null()) *target = Json::object();
                } else if (auto comps = object.find("components"); comps != object.end()) {
                    // Only the first component of the class is changed; further ones of the same
                    // class stay as they are.
                    for (auto& c : *comps)
                        if (c.is_object() && c.value("type", "") == cls.key()) {
                            target = &c;
                            break;
                        }
                }
                if (!target || !target->is_object()) ctx.Fail("the object has no such component");
                // Merges field by field: {"mass": 3} over {"type": "Rigidbody", "mass": 1, "drag":
                // 2} gives mass 3 and keeps drag 2. A field that is itself an object or array is
                // replaced whole.
                for (auto f = cls->begin(); f != cls->end(); ++f) (*target)[f.key()] = f.value();
                ctx.Pop();
            }
        } else {
            // The value is replaced whole, so new "components" drop all the template's own, and a
            // new "position" must give the full vector.
            object[it.key()] = it.value();
        }
        ctx.Pop();
    }
}

// A scene file made from a scene template ("template": "templates/Map" reads
// templates/Map.scene.json): the template's settings and root objects, changed by the file's
// "set" (keyed by root object name), then the file's own settings and objects.
Json ExpandSceneTemplate(const Json& doc, LoadContext& ctx) {
    auto tpl = doc.find("template");
    if (tpl == doc.end()) {
        if (doc.contains("set")) {
            ctx.Push("set");
            ctx.Fail("changes need a scene template (\"template\")");
        }
        // Without a template the document needs no merging and is used as it stands.
        return doc;
    }
    ctx.Push("template");
    if (!tpl->is_string()) ctx.Fail("expected the path of a scene template");
    const std::string path = tpl->get<std::string>();
    auto file = Assets::FindFile(path, {".scene.json"});
    if (!file) ctx.Fail("no scene template '" + path + "'");
    auto text = Assets::ReadFile(*file);
    // From here on errors in the template are thrown with its own file name, because ctx would
    // name the scene file that refers to it.
    if (!text) throw SceneError(*file + ": cannot be read");
    auto base = json::TryParse(*text);
    if (!base) throw SceneError(*file + ": " + base.Error());
    if (!base->is_object()) throw SceneError(*file + ": expected an object with \"objects\"");
    // Refusing "template" and "set" in the base file limits the expansion to one level, so no
    // check for cycles is needed here.
    for (auto it = base->begin(); it != base->end(); ++it)
        if (it.key() != "objects" && it.key() != "settings" && it.key() != "note")
            throw SceneError(*file + ": " + it.key() +
                             ": unknown key (a scene template has no template of its own)");
    ctx.Pop();

    Json out = Json::object();
    out["settings"] = base->value("settings", Json::object());
    Json objects = base->value("objects", Json::array());
    if (!out["settings"].is_object() || !objects.is_array())
        throw SceneError(*file + ": expected \"settings\" as an object, \"objects\" as an array");
    if (auto set = doc.find("set"); set != doc.end()) {
        ctx.Push("set");
        if (!set->is_object()) ctx.Fail("expected an object keyed by object name");
        for (auto it = set->begin(); it != set->end(); ++it) {
            ctx.Push(it.key());
            // Searches the template's roots as changed so far and takes the first of that name.
            // The file's own objects are added later and cannot be reached by "set".
            auto at = std::find_if(objects.begin(), objects.end(), [&](const Json& o) {
                return o.is_object() && o.value("name", "") == it.key();
            });
            if (at == objects.end()) ctx.Fail("the scene template has no root object of that name");
            if (it->is_null())
                objects.erase(at);
            else
                ApplyOverride(*at, *it, ctx);
            ctx.Pop();
        }
        ctx.Pop();
    }
    if (auto settings = doc.find("settings"); settings != doc.end()) {
        if (!settings->is_object()) {
            ctx.Push("settings");
            ctx.Fail("expected an object");
        }
        // Merged at the top level only. If the template has "physics": {"a": 1, "b": 2} and the
        // file has "physics": {"a": 3}, the result holds only "a": 3.
        for (auto it = settings->begin(); it != settings->end(); ++it)
            out["settings"][it.key()] = it.value();
    }
    if (auto own = doc.find("objects"); own != doc.end()) {
        if (!own->is_array()) {
            ctx.Push("objects");
            ctx.Fail("expected an array of objects");
        }
        for (auto& o : *own) objects.push_back(o);
    }
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildSceneFile(const Json& doc,
                                                                     LoadContext& ctx,
                                                                     Json& settings) {
    // Keys are checked on the document as written, before the merge, which would otherwise drop an
    // unknown key without a word.
    if (!doc.is_object()) ctx.Fail("expected an object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "settings" && it.key() != "template" &&
            it.key() != "set" && it.key() != "note") {
            ctx.Push(it.key());
            ctx.Fail("unknown key");
        }
    const Json expanded = ExpandSceneTemplate(doc, ctx);
    settings = expanded.value("settings", Json::object());
    std::vector<std::unique_ptr<GameObject>> roots;
    if (auto objs = expanded.find("objects"); objs != expanded.end())
        roots = BuildObjects(*objs, ctx, false);
    // Runs after all objects are built, when each id in the file is registered, so the order of
    // objects does not matter to the work put off.
    ctx.RunDeferred();
    return roots;
}

std::shared_ptr<Template> SceneLoader::LoadTemplateFile(const std::string& file,
                                                        const std::string& path) {
    // If A holds an instance of B and B one of A, the nested load of A finds its path still marked
    // and throws instead of recursing without end.
    if (TemplatesLoading().count(path)) throw SceneError(file + ": the template contains itself");
    auto text = Assets::ReadFile(file);
    if (!text) throw SceneError(file + ": cannot be read");
    auto parsed = json::TryParse(*text);
    if (!parsed) throw SceneError(file + ": " + parsed.Error());
    if (!parsed->is_object() || !parsed->contains("objects"))
        throw SceneError(file + ": objects: missing");
    TemplatesLoading().insert(path);
    // Takes the mark away on every way out, exceptions included. A mark left behind would make a
    // later load of the same path fail as if the template contained itself.
    struct Unmark {
        std::string p;
        ~Unmark() { TemplatesLoading().erase(p); }
    } unmark{path};
    // Each template file has a context of its own, so its ids neither clash with those of the file
    // that uses it nor can be found from there.
    LoadContext ctx(file);
    auto roots = BuildObjects((*parsed)["objects"], ctx, true);
    if (roots.size() != 1)
        throw SceneError(file + ": objects: a template has exactly one root object");
    ctx.RunDeferred();
    return std::make_shared<Template>(std::move(roots.front()), path);
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildObjects(const Json& objects,
                                                                   LoadContext& ctx,
                                                                   bool asTemplate) {
    std::vector<std::unique_ptr<GameObject>> out;
    // The matching Pop is left out on purpose in branches like this one, since Fail ends the load.
    if (!objects.is_array()) {
        ctx.Push("objects");
        ctx.Fail("expected an array of objects");
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ctx.Push("objects[" + std::to_string(i) + "]");
        out.push_back(BuildObject(objects[i], ctx, asTemplate, nullptr));
        ctx.Pop();
    }
    return out;
}

// A key that is absent leaves the transform untouched, so a template instance keeps the template's
// value for it.
void SceneLoader::ReadTransform(GameObject& o, const Json& j, LoadContext& ctx) {
    Transform& t = o.GetTransform();
    if (auto it = j.find("position"); it != j.end()) {
        ctx.Push("position");
        glm::vec3 p;
        FieldTraits<glm::vec3>::Read(*it, p, ctx);
        t.SetLocalPosition(p);
        ctx.Pop();
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        ctx.Push("rotation");
        glm::quat q;
        FieldTraits<glm::quat>::Read(*it, q, ctx);
        t.SetLocalRotation(q);
        ctx.Pop();
    }
    if (auto it = j.find("scale"); it != j.end()) {
        ctx.Push("scale");
        glm::vec3 s;
        // A single number scales evenly: 2 becomes (2, 2, 2).
        if (it->is_number()) {
            float f = it->get<float>();
            s = glm::vec3(f);
        } else {
            FieldTraits<glm::vec3>::Read(*it, s, ctx);
        }
        t.SetLocalScale(s);
        ctx.Pop();
    }
}

// Writes just the fields named in the JSON; the others keep the class's defaults, or the
// template's values when this is called for a "set".
void SceneLoader::ReadComponentFields(Component& c, const Json& fields, LoadContext& ctx) {
    if (!fields.is_object()) ctx.Fail("expected an object of fields");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Already used by the caller to pick the component class, so it must not be looked up as a
        // field.
        if (it.key() == "type") continue;
        ctx.Push(it.key());
        // Handled by name because it is a member of Component itself, and stored directly without
        // running anything on the component.
        if (it.key() == "enabled") {
            bool e = true;
            FieldTraits<bool>::Read(it.value(), e, ctx);
            c.enabled_ = e;
        } else {
            const FieldInfo* f = c.Class().FindField(it.key());
            if (!f) ctx.Fail("unknown field of " + c.ClassName());
            f->read(static_cast<void*>(&c), it.value(), ctx);
        }
        ctx.Pop();
    }
}

// Builds one object and, by recursion, its children. The order matters: the template copy comes
// first, then the object's own keys over it, then "set", further components and children. The
// parent pointer is only stored here; putting the object into the parent's list is left to the
// caller.
std::unique_ptr<GameObject> SceneLoader::BuildObject(const Json& j, LoadContext& ctx,
                                                     bool asTemplate, GameObject* parent) {
    if (!j.is_object()) ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!ObjectKeys().count(it.key())) {
            ctx.Push(it.key());
            ctx.Fail("unknown key");
        }

    std::unique_ptr<GameObject> obj;
    if (auto tpl = j.find("template"); tpl != j.end()) {
        ctx.Push("template");
        if (!tpl->is_string()) ctx.Fail("expected a template path");
        auto asset = Assets::Load<Template>(tpl->get<std::string>());
        if (!asset) ctx.Fail("no template '" + tpl->get<std::string>() + "'");
        CloneContext cc;
        // The structure is copied before the fields, so references between the template's objects
        // can be led to their copies. The asTemplate flag is passed on, so an instance nested in a
        // template file is itself marked as part of a template.
        obj = CloneTree(asset->Root(), cc, asTemplate, parent);
        CopyFields(asset->Root(), cc);
        ctx.Pop();
    } else {
        obj = std::unique_ptr<GameObject>(new GameObject());
        obj->isTemplate_ = asTemplate;
        obj->parent_ = parent;
        obj->name_ = "GameObject";
    }
    GameObject& o = *obj;

    if (auto it = j.find("name"); it != j.end()) {
        ctx.Push("name");
        FieldTraits<std::string>::Read(*it, o.name_, ctx);
        ctx.Pop();
    }
    if (auto it = j.find("id"); it != j.end()) {
        ctx.Push("id");
        if (!it->is_string()) ctx.Fail("expected a string id");
        // Ids must be unique within one file. This one is registered before the children are
        // built, so a child that repeats its parent's id is refused.
        if (ctx.FindId(it->get<std::string>()))
            ctx.Fail("duplicate id '" + it->get<std::string>() + "'");
        ctx.AddId(it->get<std::string>(), &o);
        ctx.Pop();
    }
    if (auto it = j.find("tag"); it != j.end()) {
        ctx.Push("tag");
        FieldTraits<std::string>::Read(*it, o.tag_, ctx);
        ctx.Pop();
    }
    if (auto it = j.find("layer"); it != j.end()) {
        ctx.Push("layer");
        int layer = -1;
        if (it->is_string()) {
            // A name that is not known gives a negative index; a number is accepted from 0 to 31.
            layer = Layers::Index(it->get<std::string>());
            if (layer < 0) ctx.Fail("unknown layer '" + it->get<std::string>() + "'");
        } else {
            FieldTraits<int>::Read(*it, layer, ctx);
            if (layer < 0 || layer > 31) ctx.Fail("layer outside 0..31");
        }
        o.layer_ = layer;
        ctx.Pop();
    }
    if (auto it = j.find("active"); it != j.end()) {
        ctx.Push("active");
        // Only the flag is stored. Taking it into effect is left to Activate, once the tree is in
        // a scene.
        FieldTraits<bool>::Read(*it, o.activeSelf_, ctx);
        ctx.Pop();
    }
    ReadTransform(o, j, ctx);

    if (auto set = j.find("set"); set != j.end()) {
        ctx.Push("set");
        if (!set->is_object()) ctx.Fail("expected an object keyed by component class");
        for (auto it = set->begin(); it != set->end(); ++it) {
            ctx.Push(it.key());
            Component* target = nullptr;
            // Runs before "components" is read, so it reaches only what the template brought along
            // or the object was made with. The first component of the class is taken.
            for (auto& c : o.components_)
                if (c->ClassName() == it.key()) {
                    target = c.get();
                    break;
                }
            if (!target) ctx.Fail("the template has no such component");
            ReadComponentFields(*target, it.value(), ctx);
            // The check is put off until the whole file is built, not made as soon as the fields
            // are read.
            ctx.DeferCheck(*target);
            ctx.Pop();
        }
        ctx.Pop();
    }

    if (auto comps = j.find("components"); comps != j.end()) {
        ctx.Push("components");
        if (!comps->is_array()) ctx.Fail("expected an array");
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const Json& cj = (*comps)[i];
            ctx.Push("[" + std::to_string(i) + "]");
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                ctx.Fail("a component needs a 'type'");
            std::string type = cj["type"].get<std::string>();
            const ComponentClass* cls = ComponentRegistry::Find(type);
            if (!cls) ctx.Fail("unknown component '" + type + "'");
            Component* c = nullptr;
            // Every object already has its Transform, so this entry sets fields on that one
            // instead of adding a second.
            if (type == "Transform") {
                c = o.transform_;
            } else {
                if (!cls->create) ctx.Fail("component '" + type + "' cannot be made by name");
                auto made = cls->create();
                // The plain pointer is taken before ownership moves to the object, since made is
                // empty afterwards.
                c = made.get();
                o.AttachComponent(std::move(made), *cls);
            }
            ReadComponentFields(*c, cj, ctx);
            ctx.DeferCheck(*c);
            ctx.Pop();
        }
        ctx.Pop();
    }
    // Called once the listed components are in place, so it can take them into account.
    o.AddMissingRequired();

    if (auto kids = j.find("children"); kids != j.end()) {
        ctx.Push("children");
        if (!kids->is_array()) ctx.Fail("expected an array");
        for (std::size_t i = 0; i < kids->size(); ++i) {
            ctx.Push("[" + std::to_string(i) + "]");
            // The child keeps the address of o. This stays valid when obj is returned, because
            // moving a unique_ptr does not move the object it owns.
            o.children_.push_back(BuildObject((*kids)[i], ctx, asTemplate, &o));
            ctx.Pop();
        }
        ctx.Pop();
    }
    return obj;
}

// First pass of a copy: makes the objects, transforms and components, and enters each source with
// its copy in ctx.map. Component fields are left at their defaults until CopyFields runs, since a
// field may refer to something further on in the tree that has no copy yet.
std::unique_ptr<GameObject> SceneLoader::CloneTree(const GameObject& src, CloneContext& ctx,
                                                   bool asTemplate, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject());
    GameObject& o = *obj;
    o.isTemplate_ = asTemplate;
    o.parent_ = parent;
    o.name_ = src.name_;
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    Transform& t = o.GetTransform();
    const Transform& st = src.GetTransform();
    t.SetLocalPosition(st.LocalPosition());
    // As it is: normalising a unit rotation again can move its last digit.
    t.localRotation_ = st.LocalRotation();
    t.SetLocalScale(st.LocalScale());
    // The object and its transform are entered separately, because a field may refer to either.
    ctx.map[&src] = &o;
    ctx.map[&st] = &t;
    // Starts at 1 because the first component is the Transform, which the new object already has
    // and which was copied above.
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
        const Component& sc = *src.components_[i];
        if (!sc.Class().create) {
            Log::Error("Component '{0}' on '{1}' cannot be copied", sc.ClassName(), src.name_);
            // A skipped component gets no entry in the map, which is how CopyFields knows to pass
            // over it.
            continue;
        }
        auto made = sc.Class().create();
        made->enabled_ = sc.enabled_;
        ctx.map[&sc] = made.get();
        o.AttachComponent(std::move(made), sc.Class());
    }
    o.AddMissingRequired();
    for (auto& child : src.children_) o.children_.push_back(CloneTree(*child, ctx, asTemplate, &o));
    return obj;
}

// Second pass of a copy: walks the source, not the copy, and finds each target through the map. It
// must follow a CloneTree of the same tree with the same context, finished down to the last child.
void SceneLoader::CopyFields(const GameObject& src, CloneContext& ctx) {
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
        const Component& sc = *src.components_[i];
        auto it = ctx.map.find(&sc);
        if (it == ctx.map.end()) continue;
        auto* dc = static_cast<Component*>(it->second);
        sc.Class().ForEachField([&](const FieldInfo& f) {
            // The context goes along so that a reference into the source tree can be swapped for
            // the matching copy.
            f.copy(static_cast<void*>(dc), static_cast<const void*>(&sc), ctx);
        });
    }
    for (auto& child : src.children_) CopyFields(*child, ctx);
}

// Returns a tree without parent or scene, owned by the caller. Each call has its own map, so two
// copies of one source never mix.
std::unique_ptr<GameObject> SceneLoader::Clone(const GameObject& source, bool asTemplate) {
    CloneContext ctx;
    auto copy = CloneTree(source, ctx, asTemplate, nullptr);
    CopyFields(source, ctx);
    return copy;
}

// Takes ownership of the tree and returns a reference that outlives the move. When a parent is
// given its scene is used and the scene argument is ignored.
GameObject& SceneLoader::Attach(std::unique_ptr<GameObject> root, Scene& scene, Transform* parent) {
    GameObject& ref = *root;
    struct Walk {
        // Every object stores its scene, so the whole tree is walked. Clearing the template mark
        // here makes the objects ordinary ones.
        static void Set(GameObject& o, Scene* s) {
            o.scene_ = s;
            o.isTemplate_ = false;
            for (auto& c : o.children_) Set(*c, s);
        }
    };
    if (parent) {
        GameObject& p = parent->GetGameObject();
        ref.parent_ = &p;
        Walk::Set(ref, p.scene_);
        p.children_.push_back(std::move(root));
    } else {
        ref.parent_ = nullptr;
        Walk::Set(ref, &scene);
        scene.MutableRoots().push_back(std::move(root));
    }
    // World transforms depend on the parent that was just set, so anything worked out before must
    // be computed afresh.
    ref.GetTransform().MarkTreeDirty();
    return ref;
}

// Kept apart from Attach so that callers can place the object, or attach all roots of a scene,
// before anything becomes active.
void SceneLoader::Activate(GameObject& root) {
    ActiveWalker::Refresh(root);
}

// Without worldPositionStays the copy keeps its local pose: a root source at (5, 0, 0) put under
// an unrotated, unscaled parent at (10, 0, 0) ends up at (15, 0, 0). With it the copy stays at (5,
// 0, 0). Position and rotation are kept this way, but scale still follows the parent.
GameObject& Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays) {
    glm::vec3 pos = source.GetTransform().Position();
    glm::quat rot = source.GetTransform().Rotation();
    auto copy = SceneLoader::Clone(source, false);
    copy->SetName(CloneName(source.Name()));
    // The active scene is asked for even when a parent is given, so an empty one is made if none
    // exists.
    GameObject& ref = SceneLoader::Attach(std::move(copy), SceneManager::ActiveScene(), parent);
    if (parent && worldPositionStays) {
        ref.GetTransform().SetPosition(pos);
        ref.GetTransform().SetRotation(rot);
    }
    // Last, so that the object already has its name, parent and final pose when it becomes active.
    SceneLoader::Activate(ref);
    return ref;
}

GameObject& Instantiate(const GameObject& source, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    auto copy = SceneLoader::Clone(source, false);
    copy->SetName(CloneName(source.Name()));
    GameObject& ref = SceneLoader::Attach(std::move(copy), SceneManager::ActiveScene(), parent);
    // Set after attaching, because these are world values and turning them into local ones needs
    // the parent. They replace the source's pose, while its local scale is kept.
    ref.GetTransform().SetPosition(position);
    ref.GetTransform().SetRotation(rotation);
    SceneLoader::Activate(ref);
    return ref;
}

}  // namespace rf
