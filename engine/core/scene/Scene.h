#pragma once
// Scenes, templates and the scene manager.
//
// Scene files are JSON under assets/ ("scenes/MainGame.scene.json"):
//
//   { "settings": { ...read by engine systems: "render", "physics"... },
//     "objects": [ OBJECT, ... ] }
//
//   OBJECT = { "name": "Player", "id": "player", "tag": "Player", "layer": 0 | "UI",
//              "active": true, "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//              "components": [ { "type": "Rigidbody", "enabled": true, "mass": 1, ... } ],
//              "children": [ OBJECT, ... ] }
//        | { "template": "templates/Ring", "id": ..., "name": ..., "active": ..., "position": ...,
//            "rotation": ..., "scale": ..., "set": { "ComponentClass": { field: value } },
//            "children": [ OBJECT, ... ] }
//
// Ids are local to one file; references name them, or an object below one by the names on the
// way down ("camTarget/CamLook"). A text field may be written as an array of lines, joined with
// line feeds (["1,2", "1,2"] reads "1,2\n1,2"), so a matrix reads as its grid. A template file
// ("*.template.json") has the same form with exactly one root object. "note" at the top of a
// file is a remark for its readers and is not read.
//
// A scene may be made from a scene template, a scene file of several roots under templates/
// ("templates/Map" reads templates/Map.scene.json, which has no template of its own):
//
//   { "template": "templates/Map",
//     "set": { "Rings": { "position": [0, -9, 0],
//                         "set": { "CoursePaint": { "overrideSpin": true } } },
//              "SwitchPlatforms": null },
//     "settings": { ... }, "objects": [ OBJECT, ... ] }
//
// Its root objects come in the template's order, each changed by the entry of its name in "set":
// "set" there merges fields into the object's components (by class), "children" are added after
// its own, any other object key ("components" too) replaces the template's, and null leaves the
// object out. The
// file's settings replace the template's key by key, and its own objects come last.
//
// The build's scene list is assets/scenes.txt: one scene file path per line, in build order; a
// scene's name is its file name without extension. A line whose name joins several scene names
// with ';' or ',' ("scenes/Map8;Map9.scene.json") is an entry of the map list that names those
// scenes, not a file: it is never loaded by that name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace rf {

class GameObject;

/// A template asset: one root object tree that is copied by Instantiate and never runs hooks.
class Template {
public:
    explicit Template(std::unique_ptr<GameObject> root, std::string path);
    ~Template();
    /// The template's root object.
    GameObject& Root() const { return *root_; }
    /// Asset path of the template.
    const std::string& Path() const { return path_; }

private:
    std::unique_ptr<GameObject> root_;
    std::string path_;
};

/// A loaded scene: a name, a path, root objects and the settings its file carries.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int BuildIndex() const { return buildIndex_; }
    /// True until the scene is unloaded.
    bool IsLoaded() const { return loaded_; }
    /// The root objects in order.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    /// Number of root objects.
    int RootCount() const { return int(roots_.size()); }
    /// The "settings" object of the scene file (empty for scenes made at run time).
    const Json& Settings() const { return settings_; }

    /// Engine-internal: the owned root list, the unload mark and the settings.
    std::vector<std::unique_ptr<GameObject>>& MutableRoots() { return roots_; }
    void MarkUnloaded() { loaded_ = false; }
    void SetSettings(Json settings) { settings_ = std::move(settings); }

private:
    friend class SceneManager;
    friend class SceneLoader;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool loaded_ = true;
    Json settings_ = Json::object();
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Single replaces every loaded scene but the persistent one; Additive adds to them.
enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    AsyncOperation() = default;
    /// 0..1; stops at 0.9 while activation is held.
    float Progress() const { return progress_; }
    /// True once the scene is loaded and active.
    bool IsDone() const { return done_; }
    /// When false, the load stops at 0.9 until set true.
    bool allowSceneActivation = true;
    /// Runs once the load completed, after the replaced scenes are gone.
    Event<AsyncOperation&> completed;
    /// The loaded scene (after completion), or nullptr.
    Scene* LoadedScene() const { return scene_; }
    /// True when the load failed (unknown scene, broken file).
    bool Failed() const { return failed_; }

private:
    friend struct SceneManagerAccess;
    float progress_ = 0.f;
    bool done_ = false;
    bool failed_ = false;
    Scene* scene_ = nullptr;
};

/// Engine-internal access to load operations.
struct SceneManagerAccess {
    static void SetProgress(AsyncOperation& op, float p);
    static void Complete(AsyncOperation& op, Scene* scene, bool failed);
};

/// Advances asynchronous loads by one step (the frame loop calls it).
void AdvanceAsyncLoads();
/// Unloads every scene and destroys the persistent objects; loads under way are dropped.
void UnloadAllScenes();
/// UnloadAllScenes, then forgets the listeners of scene loads and unloads (engine shutdown).
void ShutdownAllScenes();

/// Loads, tracks and unloads scenes.
class SceneManager {
public:
    /// The message of a scene that fails to load: its name, then why.
    static constexpr const char* kLoadFailed = "Scene '{0}' failed to load: {1}";
    /// The message of a template that fails to load: its path, then why.
    static constexpr const char* kTemplateFailed = "Template '{0}' failed to load: {1}";

    /// Number of scenes in the build list.
    static int SceneCountInBuildSettings();
    /// The scene file path of a build index ("" when out of range).
    static std::string ScenePathByBuildIndex(int index);
    /// The build index of a scene name or path, or -1.
    static int BuildIndexOf(std::string_view nameOrPath);
    /// Scene name of a path ("scenes/Map1.scene.json" gives "Map1").
    static std::string SceneNameOfPath(std::string_view path);

    /// Loads a scene by name at the end of this frame. False when the name is unknown.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a scene over the next frames; nullptr when the name is unknown (an error is logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene at the end of this frame. False when not loaded.
    static bool UnloadScene(std::string_view name);
    /// Loads a scene now, from a file path or JSON text (tests and tools); throws SceneError.
    static Scene& LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& LoadSceneFromText(std::string_view name, std::string_view jsonText,
                                    LoadSceneMode mode = LoadSceneMode::Additive);

    /// The scene new objects go to.
    static Scene& ActiveScene();
    /// Makes a loaded scene the active one.
    static void SetActiveScene(Scene& scene);
    /// A loaded scene by name, or nullptr.
    static Scene* GetSceneByName(std::string_view name);
    /// Loaded scenes in load order (without the persistent scene).
    static std::vector<Scene*> Scenes();
    /// Loaded scenes including the persistent one.
    static std::vector<Scene*> LoadedScenes();
    /// Number of loaded scenes (without the persistent one).
    static int SceneCount();
    /// The scene that survives scene loads.
    static Scene& PersistentScene();

    /// Runs after a scene has loaded and its objects were created.
    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    /// Runs after a scene has been unloaded (its name is still readable).
    static Event<const std::string&>& SceneUnloaded();
};

}  // namespace rf
