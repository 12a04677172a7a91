#pragma once
// Building object trees from scene files, and copying trees.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/scene/Reflection.h"

namespace rf {

/// Makes objects from files and copies of trees. Objects it builds are detached: they belong to
/// no scene and run no hooks until attached and activated.
class SceneLoader {
public:
    /// Builds the root objects of a scene file (its scene template's objects first, with the
    /// file's overrides), resolves their references and gives the file's settings.
    static std::vector<std::unique_ptr<GameObject>> BuildSceneFile(const Json& doc,
                                                                   LoadContext& ctx,
                                                                   Json& settings);
    /// Builds the objects of a file's "objects" array.
    static std::vector<std::unique_ptr<GameObject>> BuildObjects(const Json& objects,
                                                                 LoadContext& ctx, bool asTemplate);
    /// Copies a tree with its field values; references inside the tree point to the copies.
    static std::unique_ptr<GameObject> Clone(const GameObject& source, bool asTemplate);
    /// Attaches a detached root to a scene (or under a parent) without activating it.
    static GameObject& Attach(std::unique_ptr<GameObject> root, Scene& scene, Transform* parent);
    /// Fires the creation hooks of an attached tree that is active.
    static void Activate(GameObject& root);
    /// Reads one component's fields from a JSON object (keys other than "type" and "enabled").
    static void ReadComponentFields(Component& c, const Json& fields, LoadContext& ctx);
    /// Parses a template file into a template asset (throws SceneError).
    static std::shared_ptr<Template> LoadTemplateFile(const std::string& file,
                                                      const std::string& path);

private:
    static std::unique_ptr<GameObject> BuildObject(const Json& j, LoadContext& ctx, bool asTemplate,
                                                   GameObject* parent);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneContext& ctx,
                                                 bool asTemplate, GameObject* parent);
    static void CopyFields(const GameObject& src, CloneContext& ctx);
    static void ReadTransform(GameObject& o, const Json& j, LoadContext& ctx);
};

}  // namespace rf
